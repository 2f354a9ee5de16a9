#pragma once

#include <QHash>
#include <QImage>
#include <QRect>
#include <QSet>
#include <QStyledItemDelegate>
#include <list>
#include <memory>
#include <optional>

class QTextDocument;

namespace norvana {

class ChatNachrichtenModell;
struct ChatZeile;
struct WartendeNachricht;
enum class MessageEmotion;

// Paints the chat's rows: day titles, bubbles with their read marks, expiry
// bars, reactions and attachments, automatic-reply cards and the waiting
// bubbles with their dashed frame; and tells what a click hit.
class ChatBlasenDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int rand = 12;
    static constexpr int abstand = 10;
    static constexpr int bildBreite = 220;
    static constexpr int bildHoehe = 220;
    static constexpr int platzhalterHoehe = 120;

    enum class Ziel { nichts, link, anhang, speichern, bild, reaktion, reaktionNeu, abbrechen };
    struct Treffer
    {
        Ziel ziel = Ziel::nichts;
        int anhang = -1;
        QString link;
        QRect flaeche;
    };
    struct AnhangLage
    {
        QRect bild;
        QRect zeile;
        QRect knopf;
        QString groesse;
    };
    // Where everything of one row goes, for a given width.
    struct Lage
    {
        int hoehe = 0;
        std::optional<QString> tagestitel;
        QRect tag;
        QRect blase;
        QRect kopf;
        QRect text;
        QList<AnhangLage> anhaenge;
        QRect ablauf;
        double ablaufWert = -1;
        QRect reaktion;
        bool reaktionNeu = false;
        QRect hinweis;
        QRect abbrechen;
        bool automatisch = false;
        // The guide's figure on the automatic-reply card.
        QRect figur;
        bool eigene = false;
        // Texts of the header line, worked out once.
        QString zeit;
        QString absender;
    };

    ChatBlasenDelegate(ChatNachrichtenModell* modell, QObject* parent = nullptr);
    ~ChatBlasenDelegate() override;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The row's height for a width (the viewport's, or the one it has once the scroll bar shows):
    // its layout's, or in a long list its estimate until it is laid out.
    int hoehe(int zeile, int breite) const;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Above this many rows, a row not yet in view gets an estimate of its height instead of its layout:
    // a chat opens with the rows of its first screen laid out, not the whole conversation (five hundred
    // rows laid out cost more than a plain list's whole opening).
    static constexpr int langeListe = 100;
    bool schaetzt() const;
    // Lays the row out for its real height; true when the list had only its estimate and that was wrong.
    bool vermessen(int zeile, int breite) const;
    // Layouts kept at most: the rows used longest ago go first. Many screens' worth, so that scrolling
    // back finds the rows just seen laid out.
    static constexpr int behalteneLagen = 2000;
    // Rows laid out and kept (the rest of a long list has estimates, or its real height in the list).
    int vermessene() const { return int(m_lagen.size()); }
    // Layouts made since the start, for the benchmark and the tests.
    int berechnet() const { return m_berechnet; }

    // The row's parts, relative to the row's rectangle.
    Lage lage(int zeile, int breite) const;
    Treffer treffer(int zeile, int breite, QPoint punkt) const;
    // Where the row's attachment lies with its picture, relative to the row's rectangle, or none.
    QRect anhangFlaeche(int zeile, int breite, int anhang) const;
    // The focus ring around that attachment, in the row's rectangle r.
    void anhangRingMalen(QPainter& p, const QRect& r, int zeile, int anhang, const QWidget* w) const;
    // Theme or language changed: every cached layout goes.
    void vergessen();

    // The waiting bubble's frame: 6 dash, 4 gap, width 1.4, radius 16.
    static void gestrichelterRahmen(QPainter& p, const QRectF& rahmen, const QColor& farbe);

    // Pictures of rows kept, in pixels, at most this many view areas. Only rows on a plain opaque
    // ground (the option's background brush: the list fills its viewport) get one.
    static constexpr double bilderJeSicht = 1.5;
    // Rows whose picture is kept and their pixels together, for the tests.
    int zeilenbilder() const { return int(m_zeilenbilder.size()); }
    qint64 bildPixel() const { return m_bildPixel; }

signals:
    void linkGeklickt(const QString& link);
    void anhangOeffnen(quint64 schluessel, int anhang);
    void anhangSpeichern(quint64 schluessel, int anhang);
    void bildOeffnen(quint64 schluessel, int anhang);
    // aktuell: the row's known reaction, if any.
    void reaktionWaehlen(quint64 schluessel, QPoint global, std::optional<MessageEmotion> aktuell);
    void wartendAbbrechen(qint64 id);

private:
    struct Text;
    const Text& textVon(const ChatZeile& z, int breite, int pixel, const QColor& linkFarbe, bool dokument) const;
    QImage vorschau(qint64 anhangId) const;
    void paintNachricht(QPainter& p, const QRect& r, int zeile, const Lage& l) const;
    void paintWartend(QPainter& p, const QRect& r, const WartendeNachricht& n, const Lage& l) const;

    ChatNachrichtenModell* m_modell;
    const Lage& gemerkt(int zeile, int breite) const;
    Lage berechnen(int zeile, int breite) const;
    int schaetzung(int zeile, int breite) const;
    void zeileVergessen(int zeile);

    mutable QHash<quint64, std::shared_ptr<Text>> m_texte;
    // Keys of the rows that hold a text document, oldest first.
    mutable QList<quint64> m_dokumente;
    struct Gemerkt
    {
        int breite = -1;
        Lage lage;
        std::list<quint64>::iterator folge;
    };
    void schluesselVergessen(quint64 schluessel) const;
    void platzMachen();
    // Layouts of message rows by their key, for the width they were made for.
    mutable QHash<quint64, Gemerkt> m_lagen;
    // Their keys, used longest ago first.
    mutable std::list<quint64> m_folge;
    // A text line and an average character of the message font, for the estimates.
    mutable std::optional<std::pair<int, qreal>> m_zeichen;
    // A message row painted on the plain colour under the rows, with what it was painted for: on that
    // ground, at whole device pixels, the picture is what painting the row in place gives.
    struct Zeilenbild
    {
        QImage bild;
        int breite = -1;
        QRgb grund = 0;
        QString stand;
        std::list<quint64>::iterator folge;
    };
    const QImage* zeilenbild(QPainter& p, const QStyleOptionViewItem& o, int zeile, const Lage& l) const;
    std::optional<QString> stand(const ChatZeile& z, const Lage& l) const;
    void bildVergessen(quint64 schluessel) const;
    mutable QHash<quint64, Zeilenbild> m_zeilenbilder;
    // Their keys, used longest ago first, and their pixels together.
    mutable std::list<quint64> m_bildFolge;
    mutable qint64 m_bildPixel = 0;
    mutable QHash<qint64, QImage> m_bilder;
    mutable QSet<qint64> m_kaputt;
    mutable int m_berechnet = 0;
};

} // namespace norvana
