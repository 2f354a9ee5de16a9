#pragma once

#include "services/werkzeuge/PdfOeffner.h"

#include <QByteArray>
#include <QCoroTask>
#include <QMetaType>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

class QTemporaryDir;

namespace norvana {

class ApiService;

// The signature as the drawing sheet hands it over.
struct PdfStrich
{
    QString svg;
    QByteArray png;
    // Width of the drawing's frame divided by its height.
    double verhaeltnis = 1.0;
};

// What the PDF signing tool knows: the chosen PDF, the page shown, the drawn
// signature and where it sits on the page (fractions of the page, origin top
// left), and whether the server is setting it. The screen opens the document
// and shows all of it; this holds no widget.
class PdfWerkzeugSteuerung : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 hoechstBytes = 20 * 1024 * 1024;
    static constexpr double kleinsteBreite = 0.08;

    explicit PdfWerkzeugSteuerung(ApiService* api, QObject* parent = nullptr);
    // Removes the viewing folder with what is in it.
    ~PdfWerkzeugSteuerung() override;

    const std::optional<QString>& pfad() const { return m_pfad; }
    int seite() const { return m_seite; }
    int seitenzahl() const { return m_seitenzahl; }
    bool oeffnet() const { return m_oeffnet; }
    bool laeuft() const { return m_laeuft; }
    bool mitDatum() const { return m_mitDatum; }
    bool unterschriftDa() const { return m_strich.has_value(); }
    const std::optional<PdfStrich>& strich() const { return m_strich; }
    double x() const { return m_x; }
    double y() const { return m_y; }
    double breite() const { return m_breite; }
    double verhaeltnis() const { return m_verhaeltnis; }
    QSizeF seitenGroesse() const { return m_seitenGroesse; }
    // The signature's height as a fraction of the page height: 0.1 before the
    // page box was laid out, else clamped to 0.01 .. 1.
    double hoeheAnteil() const;

    // A file of this many bytes may be opened.
    static bool groesseErlaubt(qint64 bytes) { return bytes <= hoechstBytes; }
    // Where chosen files are opened (Qt Pdf in the UI library).
    void setOeffner(std::shared_ptr<PdfOeffner> oeffner) { m_oeffner = std::move(oeffner); }
    // The open document; owned here.
    PdfSeiten* dokument() const { return m_dokument.get(); }
    // Opens a chosen file: no signature, page 1. A file that cannot be opened
    // or has no page leaves the earlier document in place: false.
    bool oeffnen(const QString& pfad);

    void seiteSetzen(int seite);
    void mitDatumSetzen(bool ja);
    // A new drawing, placed at the start again.
    void strichSetzen(PdfStrich strich);
    void seitenGroesseSetzen(QSizeF groesse);
    // A drag by (dx, dy) pixels in a page box of that size; stops at every edge.
    void verschieben(double dx, double dy, QSizeF box);
    // A drag of the corner handle by dx pixels; never below 8 % of the page
    // width nor past its right edge.
    void breiteAendern(double dx, QSizeF box);

    struct Ergebnis
    {
        std::optional<QByteArray> pdf;
        std::optional<QString> fehler;
    };
    // Has the server set the signature into the PDF on the page shown now;
    // none without a document or signature. The object may be gone when it
    // returns: the caller checks its own screen.
    QCoro::Task<std::optional<Ergebnis>> einsetzen();

    // Writes a viewing copy into this tool's own folder (made on first use,
    // owner only) and returns its path; an earlier copy of that name is
    // replaced. Throws when it cannot be written.
    QString ansichtSchreiben(const QByteArray& bytes, const QString& name);
    QString ansichtOrdner() const;

    // The PDF's own name with "_unterschrieben.pdf" in place of ".pdf".
    static QString unterschriebenName(const QString& pfad);

signals:
    void geaendert();

private:
    ApiService* m_api;
    std::shared_ptr<PdfOeffner> m_oeffner;
    std::unique_ptr<PdfSeiten> m_dokument;
    std::optional<QString> m_pfad;
    int m_seite = 1;
    int m_seitenzahl = 0;
    std::optional<PdfStrich> m_strich;
    double m_verhaeltnis = 3.0;
    double m_x = 0.1;
    double m_y = 0.75;
    double m_breite = 0.35;
    QSizeF m_seitenGroesse{0, 0};
    bool m_mitDatum = false;
    bool m_laeuft = false;
    bool m_oeffnet = false;
    std::unique_ptr<QTemporaryDir> m_ansicht;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::PdfStrich)
