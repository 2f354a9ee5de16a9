#pragma once

#include <QCoroTask>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace norvana {

class AppLocalizations;
class Icon;
class IconKnopf;
class Karte;
class Knopf;
class SprachFlagge;
class SprachListe;
class VerlaufsFlaeche;

// The first-run language picker: proposes one language from the system's
// languages and lists all 28 with a search. Until a language is chosen the
// app runs in German, so the screen speaks in the proposed language itself.
class LanguageSelectionScreen : public QWidget
{
    Q_OBJECT
public:
    // onSelected runs after the choice was saved, while the screen is still shown.
    LanguageSelectionScreen(std::function<void()> onSelected, bool ausEinstellungen, QWidget* parent = nullptr);
    ~LanguageSelectionScreen() override;

    // The first of the system's languages that the app has ("no"/"nn" count as "nb").
    static std::optional<QString> vorschlagAus(const QList<QLocale>& locales);
    // Whether the language matches the search text (own name, code, other names).
    static bool passt(const QString& code, const QString& query);

    // The system's preferred languages, in order; tests put their own list in.
    static QList<QLocale> systemLocales();
    static void setzeSystemLocales(std::optional<QList<QLocale>> locales);

    // The proposed code: the current one once a language is saved, else from the system.
    std::optional<QString> oben() const;
    // Saves the language, then (while still shown) reports the choice.
    QCoro::Task<> waehlen(QString code);

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void aufbauen();
    QWidget* band();
    QWidget* suchfeld();
    Karte* vorschlagKarte();
    Karte* listenKarte();
    static QWidget* mitte(QWidget* inhalt, QWidget* eltern);
    void aktualisieren();
    void suchtextGeaendert(const QString& text);

    std::function<void()> m_onSelected;
    QString m_suchtext;
    std::unique_ptr<AppLocalizations> m_texte;
    QString m_textCode;

    QScrollArea* m_scroll = nullptr;
    VerlaufsFlaeche* m_band = nullptr;
    QVBoxLayout* m_bandLayout = nullptr;
    QLineEdit* m_suche = nullptr;
    IconKnopf* m_leeren = nullptr;
    QWidget* m_karteMitte = nullptr;
    Karte* m_karte = nullptr;
    Icon* m_karteIcon = nullptr;
    QLabel* m_karteLabel = nullptr;
    SprachFlagge* m_karteFlagge = nullptr;
    QHBoxLayout* m_karteReihe = nullptr;
    QString m_karteCode;
    QLabel* m_karteName = nullptr;
    QLabel* m_karteKuerzel = nullptr;
    Knopf* m_weiter = nullptr;
    QLabel* m_zaehler = nullptr;
    QWidget* m_zaehlerRahmen = nullptr;
    Karte* m_liste = nullptr;
    SprachListe* m_sprachen = nullptr;
    QLabel* m_nichts = nullptr;
};

} // namespace norvana
