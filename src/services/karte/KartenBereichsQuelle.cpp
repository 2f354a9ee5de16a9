#include "services/karte/KartenBereichsQuelle.h"

#include "services/network/HttpClient.h"
#include "utils/FormatFehler.h"

#include <QRegularExpression>

namespace norvana {

namespace {

struct InhaltsBereich
{
    quint64 von = 0;
    quint64 bis = 0;
    std::optional<quint64> gesamt;
};

// "bytes 0-99/1234" or "bytes 0-99/*".
std::optional<InhaltsBereich> inhaltsBereichLesen(const QByteArray& wert)
{
    static const QRegularExpression muster(QStringLiteral("^bytes\\s+(\\d+)-(\\d+)/(\\d+|\\*)$"));
    const auto m = muster.match(QString::fromLatin1(wert.trimmed()));
    if (!m.hasMatch())
        return std::nullopt;
    bool ok1 = false;
    bool ok2 = false;
    InhaltsBereich b;
    b.von = m.captured(1).toULongLong(&ok1);
    b.bis = m.captured(2).toULongLong(&ok2);
    if (!ok1 || !ok2 || b.bis < b.von)
        return std::nullopt;
    if (m.captured(3) != QLatin1String("*")) {
        bool ok3 = false;
        b.gesamt = m.captured(3).toULongLong(&ok3);
        if (!ok3 || *b.gesamt <= b.bis)
            return std::nullopt;
    }
    return b;
}

} // namespace

KartenBereichsQuelle::KartenBereichsQuelle(HttpClient& client, QUrl url, HttpKopfzeilen kopf)
    : m_client(client), m_url(std::move(url)), m_kopf(std::move(kopf))
{
}

QCoro::Task<QByteArray> KartenBereichsQuelle::lesen(quint64 von, quint64 laenge)
{
    if (laenge == 0)
        co_return QByteArray();
    if (m_groesse && von >= *m_groesse)
        throw FormatFehler(QStringLiteral("Kartenbereich hinter dem Dateiende"));
    HttpAnfrage anfrage;
    anfrage.url = m_url;
    anfrage.headers = m_kopf;
    anfrage.headers.append({QByteArrayLiteral("Range"), QByteArrayLiteral("bytes=") + QByteArray::number(von) + '-'
                                                            + QByteArray::number(von + laenge - 1)});
    anfrage.maxKoerper = static_cast<qint64>(laenge);
    ++m_anfragen;
    auto oeffnen = m_client.oeffnen(std::move(anfrage));
    std::unique_ptr<HttpAntwortStrom> strom = co_await oeffnen;
    if (strom->status() != 206)
        throw FormatFehler(QStringLiteral("Kartendatei: HTTP %1 statt 206").arg(strom->status()));
    QByteArray bereichKopf;
    for (const auto& [name, wert] : strom->headers())
        if (QByteArrayView(name).compare("Content-Range", Qt::CaseInsensitive) == 0)
            bereichKopf = wert;
    const std::optional<InhaltsBereich> bereich = inhaltsBereichLesen(bereichKopf);
    if (!bereich || bereich->von != von || bereich->bis > von + laenge - 1)
        throw FormatFehler(QStringLiteral("Kartendatei: falscher Content-Range"));
    if (bereich->gesamt)
        m_groesse = bereich->gesamt;
    auto koerperLesen = strom->koerper();
    QByteArray daten = co_await koerperLesen;
    const quint64 erwartet = bereich->bis - bereich->von + 1;
    if (static_cast<quint64>(daten.size()) != erwartet)
        throw FormatFehler(QStringLiteral("Kartendatei: unvollstaendiger Bereich"));
    // Shorter than asked is only right where the file ends.
    if (erwartet < laenge && (!m_groesse || bereich->bis + 1 != *m_groesse))
        throw FormatFehler(QStringLiteral("Kartendatei: verkuerzter Bereich"));
    co_return daten;
}

} // namespace norvana
