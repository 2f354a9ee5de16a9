#include "models/account/BeitragStand.h"

#include "utils/JsonZahl.h"
#include "utils/TypFehler.h"
#include "utils/Zahlbereich.h"

#include <QRegularExpression>
#include <QSet>

namespace norvana {

namespace {

// Any JSON value in its text form; null and missing give the empty text.
QString beitragAlsText(const Json* wert)
{
    if (!wert || wert->is_null())
        return {};
    if (wert->is_string())
        return json::q(wert->get<std::string>());
    return json::q(wert->dump());
}

// A list, or nothing when missing or null; anything else is a type error.
const Json* beitragListe(const Json& antwort, const char* key)
{
    const Json* f = json::feld(antwort, key);
    if (!f || f->is_null())
        return nullptr;
    if (!f->is_array())
        throw TypFehler(QStringLiteral("\"%1\" is not a list").arg(QLatin1String(key)));
    return f;
}

std::optional<QDateTime> beitragZeitpunkt(const Json* wert)
{
    const QString t = beitragAlsText(wert).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QDateTime z = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!z.isValid())
        z = QDateTime::fromString(t, Qt::ISODate);
    if (!z.isValid()) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (d.isValid())
            z = QDateTime(d, QTime(0, 0));
    }
    if (!z.isValid())
        return std::nullopt;
    return z;
}

int beitragStufe(const Json& wert)
{
    if (wert.is_number())
        return zahlbereich::abgeschnitten<int>(wert.get<double>()).value_or(0);
    bool ok = false;
    const int n = beitragAlsText(&wert).toInt(&ok, 10);
    return ok ? n : 0;
}

} // namespace

QString BeitragZahlung::ibanOhneLeerzeichen() const
{
    QString t = iban;
    return t.remove(QLatin1Char(' '));
}

qint64 BeitragStand::_int(const Json* wert, qint64 vorgabe)
{
    if (wert && wert->is_number())
        return json::ganzzahlAbgeschnitten(*wert).value_or(vorgabe);
    bool ok = false;
    const qint64 n = beitragAlsText(wert).toLongLong(&ok, 10);
    return ok ? n : vorgabe;
}

double BeitragStand::_zahl(const Json* wert, double vorgabe)
{
    if (wert && wert->is_number())
        return wert->get<double>();
    bool ok = false;
    const double d = beitragAlsText(wert).toDouble(&ok);
    return ok ? d : vorgabe;
}

std::optional<BeitragMonat> BeitragStand::_ym(const Json* wert)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{4})-([0-9]{2})$"));
    const QRegularExpressionMatch m = form.match(beitragAlsText(wert));
    if (!m.hasMatch())
        return std::nullopt;
    const int monat = m.captured(2).toInt();
    if (monat < 1 || monat > 12)
        return std::nullopt;
    return BeitragMonat{m.captured(1).toInt(), monat};
}

std::optional<BeitragStand> BeitragStand::ausJson(const Json& antwort)
{
    if (json::wahrheit(antwort, "success") != true || json::wahrheit(antwort, "verfuegbar") != true)
        return std::nullopt;
    BeitragStand s;
    if (const Json* monate = beitragListe(antwort, "offen_monate"))
        for (const Json& m : *monate)
            if (std::optional<BeitragMonat> ym = _ym(&m))
                s.offenMonate << *ym;
    if (const Json* z = json::feld(antwort, "zahlung"); z && z->is_object()) {
        const QString iban = beitragAlsText(json::feld(*z, "iban")).trimmed();
        if (!iban.isEmpty())
            s.zahlung = BeitragZahlung{beitragAlsText(json::feld(*z, "empfaenger")), iban,
                                       beitragAlsText(json::feld(*z, "bic")),
                                       beitragAlsText(json::feld(*z, "verwendungszweck"))};
    }
    if (const Json* liste = beitragListe(antwort, "erinnerungen"))
        for (const Json& e : *liste) {
            if (!e.is_object())
                continue;
            const std::optional<QDateTime> tag = beitragZeitpunkt(json::feld(e, "sendetag"));
            if (!tag)
                continue;
            BeitragErinnerung r;
            r.sendetag = *tag;
            if (const Json* stufe = json::feld(e, "stufe"))
                r.stufe = beitragStufe(*stufe);
            if (const Json* wege = beitragListe(e, "wege"))
                for (const Json& w : *wege)
                    r.wege << beitragAlsText(&w);
            s.erinnerungen << r;
        }
    // Read and not kept: "laufend", "zahlungstag_gewaehlt".
    s.offenBetrag = _zahl(json::feld(antwort, "offen_betrag"));
    s.bezahltBis = _ym(json::feld(antwort, "bezahlt_bis"));
    s.befreitMonate = zahlbereich::passend<int>(_int(json::feld(antwort, "befreit_monate"))).value_or(0);
    s.zuEntscheidenMonate = zahlbereich::passend<int>(_int(json::feld(antwort, "zu_entscheiden_monate"))).value_or(0);
    s.beitragProMonat = _zahl(json::feld(antwort, "beitrag_pro_monat"), 25.0);
    s.zahlungstag = int(std::clamp<qint64>(_int(json::feld(antwort, "zahlungstag"), 1), 1, 28));
    s.zahlungstagAenderbar = json::wahrheit(antwort, "zahlungstag_aenderbar") == true;
    s.naechsterZahlungstag = beitragZeitpunkt(json::feld(antwort, "naechster_zahlungstag"));
    if (const Json* nachrichten = beitragListe(antwort, "erinnerung_nachrichten")) {
        // Checked for its form only; nothing reads it.
        QSet<int> ids;
        for (const Json& n : *nachrichten)
            ids.insert(beitragStufe(n));
        ids.remove(0);
    }
    const std::optional<QString> monat = json::text(antwort, "monat_jetzt");
    for (const char* w : {"bezahlt", "befreit", "pruefen", "offen"})
        if (monat == QLatin1String(w))
            s.monatJetzt = monat;
    s.befreitBis = _ym(json::feld(antwort, "befreit_bis"));
    s.befreitUnbefristet = json::wahrheit(antwort, "befreit_unbefristet") == true;
    return s;
}

bool BeitragStand::offen() const
{
    return offenBetrag > 0.004 && !offenMonate.isEmpty();
}

std::optional<QDate> BeitragStand::befreitBisTag(const QDateTime& heute) const
{
    if (!befreitJetzt())
        return std::nullopt;
    if (!befreitUnbefristet && befreitBis)
        return befreitBis->ersterTag().addMonths(1).addDays(-1);
    return QDate(heute.date().year(), 12, 31);
}

} // namespace norvana
