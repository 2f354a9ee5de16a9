#pragma once

#include "StandinHilfen.h"

#include <QMap>

namespace norvana::standin {

class StandinServer;

// The PDF signing tool's server side: sets the drawn signature into the chosen
// page of the original at the given place (the date under it when asked) and
// answers the signed PDF, its pages and text as they were.
class PdfWerkzeugEndpunkte
{
public:
    static constexpr const char* Pfad = "/api/member/pdf_werkzeug.php";

    explicit PdfWerkzeugEndpunkte(StandinServer& server);

    // The text fields and the file of the last request, for tests.
    struct Auftrag
    {
        QMap<QString, QString> felder;
        QStringList reihenfolge;
        QString dateiname;
        QByteArray datei;
    };
    const std::optional<Auftrag>& letzter() const { return m_letzter; }
    int anzahl() const { return m_anzahl; }
    // The next request is refused with this message (empty: none).
    void naechsteAblehnen(QString meldung) { m_ablehnen = std::move(meldung); }

    // pdf with the signature (SVG) set over page seite (from 1) at the fractions
    // x, y, b, h of the page, and datum (when not empty) under it; empty when the
    // PDF or the page cannot be read.
    static QByteArray unterschreiben(const QByteArray& pdf, int seite, const QByteArray& svg, QRectF platz,
                                     const QString& datum = {});

private:
    Antwort bearbeiten(const Anfrage& a);

    StandinServer& m_server;
    std::optional<Auftrag> m_letzter;
    int m_anzahl = 0;
    QString m_ablehnen;
};

} // namespace norvana::standin
