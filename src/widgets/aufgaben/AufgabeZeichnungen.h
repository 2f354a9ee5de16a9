#pragma once

#include "widgets/aufgaben/AufgabeTeile.h"

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <utility>

namespace norvana {

namespace intern {

// A framed field of handwritten-looking lines on the envelopes.
class Feld : public QWidget
{
    Q_OBJECT
public:
    Feld(const QStringList& zeilen, double groesse, bool absender, bool einzeilig, QWidget* parent = nullptr);

    // How one line is set at the field's width.
    struct Gesetzt
    {
        QString text;  // as drawn, with an ellipsis when cut
        double groesse; // font size after shrinking
        int zeilen;     // lines it takes (1 or 2)
        bool gekuerzt;
    };
    QList<Gesetzt> gesetzt() const { return setzen(width()); }
    QStringList zeilen() const { return m_zeilen; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override { return {240, heightForWidth(240)}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<Gesetzt> setzen(int breite) const;
    QFont schrift(int zeile, double groesse) const;

    QStringList m_zeilen;
    double m_groesse;
    bool m_absender;
    bool m_einzeilig;
};

// A dashed outline of the whole widget.
class Gestrichelt : public QWidget
{
    Q_OBJECT
public:
    explicit Gestrichelt(const QColor& farbe, QWidget* parent = nullptr);
    // Repaints only when the colour changes.
    void setFarbe(const QColor& farbe);
    QColor farbe() const { return m_farbe; }
    // The dashes along the four edges, clockwise from the top-left corner.
    static QList<QLineF> striche(const QSizeF& groesse);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_farbe;
};

// The envelope flap.
class Klappe : public QWidget
{
    Q_OBJECT
public:
    explicit Klappe(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace intern

// The fixed colours of the drawings.
namespace zeichnungFarben {
inline constexpr QRgb papier = 0xFFFBF7EE;
inline constexpr QRgb rosa = 0xFFC2185B;
inline constexpr QRgb feld = 0xFFFFF3F8;
inline constexpr QRgb zeile = 0xFF222222;
inline constexpr QRgb label = 0xFF666666;
inline constexpr QRgb klappe = 0xFFF1EAD8;
inline constexpr QRgb klappeRand = 0xFFE2D7BE;
inline constexpr QRgb formular = 0xFFFDF6C9;
inline constexpr QRgb formularLinie = 0xFFC9B64A;
inline constexpr QRgb formularText = 0xFF2B2600;
inline constexpr QRgb diagnose = 0xFFB91C1C;
inline constexpr QRgb ohneDiagnose = 0xFF15803D;
inline constexpr QRgb arztKarte = 0xFFFFF6DB;
inline constexpr QRgb arztText = 0xFF3A2A00;
inline constexpr QRgb arztUebersetzung = 0xFF6B5A2A;
inline constexpr QRgb arztTrenner = 0x293A2A00;
} // namespace zeichnungFarben

// An envelope drawing of a fixed aspect ratio, drawn as large as fits, top-centred.
class Umschlag : public QWidget
{
    Q_OBJECT
public:
    Umschlag(double verhaeltnis, QWidget* parent = nullptr);
    QRectF umschlag() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override { return {324, heightForWidth(324)}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    virtual void anordnen() {}

    double m_verhaeltnis;
};

class UmschlagVorne : public Umschlag
{
    Q_OBJECT
public:
    UmschlagVorne(const QStringList& zeilen, const QString& marke, QWidget* parent = nullptr);
    intern::Feld* feld() const { return m_feld; }
    QRectF markeFeld() const;
    // The caption as drawn: split at its first blank.
    QStringList markeZeilen() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void anordnen() override;

private:
    intern::Feld* m_feld;
    intern::Gestrichelt* m_marke;
    QString m_markeText;
};

class UmschlagHinten : public Umschlag
{
    Q_OBJECT
public:
    explicit UmschlagHinten(const QStringList& zeilen, QWidget* parent = nullptr);
    intern::Feld* feld() const { return m_feld; }

protected:
    void anordnen() override;

private:
    intern::Klappe* m_klappe;
    intern::Feld* m_feld;
};

class UmschlagAufschrift : public Umschlag
{
    Q_OBJECT
public:
    UmschlagAufschrift(const QStringList& zeilen, const QString& titel, QWidget* parent = nullptr);
    // None when there is nothing to write.
    intern::Feld* feld() const { return m_feld; }

protected:
    void paintEvent(QPaintEvent*) override;
    void anordnen() override;

private:
    QRectF kopf() const;
    intern::Feld* m_feld = nullptr;
    QString m_titel;
};

// How to fold the sheet before it goes into the envelope.
class FaltZeichnung : public AufgabeBlock
{
    Q_OBJECT
public:
    FaltZeichnung(const QString& text, bool zweimal, bool ungefaltet, QWidget* parent = nullptr);
    int faltLinien() const;
    int pfeile() const { return m_ungefaltet ? 1 : 2; }
    // The height of the folded card; none when the sheet stays flat.
    std::optional<int> gefaltetHoehe() const;
    QSize sizeHint() const override { return {340, 190}; }
    QSize minimumSizeHint() const override { return {300, 190}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    struct Lage
    {
        QRectF blatt, pfeil1, gefaltet, pfeil2, umschlag, text;
    };
    Lage lage() const;

    QString m_text;
    bool m_zweimal;
    bool m_ungefaltet;
    QList<intern::Gestrichelt*> m_linien;
};

// A sample of the sick-note form, one of its two copies.
class AuMuster : public QWidget
{
    Q_OBJECT
public:
    AuMuster(bool mitDiagnose, const QString& von, const QString& bis, const QString& festgestellt,
             const QString& keineDiagnose, QWidget* parent = nullptr);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override { return {320, heightForWidth(320)}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double malen(QPainter* p, double breite) const;

    bool m_mitDiagnose;
    QString m_von, m_bis, m_festgestellt, m_keineDiagnose;
};

// The German sentence for the doctor, with an optional translation.
class AufgabeArztSatz : public QWidget
{
    Q_OBJECT
public:
    AufgabeArztSatz(const QList<std::pair<QString, bool>>& teile, const std::optional<QString>& uebersetzung,
                    QWidget* parent = nullptr);
    QString satz() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override { return {340, heightForWidth(340)}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double malen(QPainter* p, double breite) const;

    QList<std::pair<QString, bool>> m_teile;
    std::optional<QString> m_uebersetzung;
};

} // namespace norvana
