#include "services/verifizierung/VerifizierungTabSteuerung.h"

#include "l10n/AppLocalizations.h"
#include "services/api/ApiMitglied.h"
#include "services/api/ApiService.h"
#include "utils/verifizierung/LeseRegeln.h"
#include "services/account/MitgliedFelder.h"
#include "utils/VereinsKonstanten.h"

#include <stdexcept>

namespace norvana {

namespace {

const QString kVerifGruendung = QStringLiteral("gruendungsdatum");
const QString kVerifAnderesDatum = QStringLiteral("anderes_datum");

// The client as the request starts; a tab without one fails like a broken connection.
ApiService& verifStufenApi(const QPointer<ApiService>& api)
{
    if (!api)
        throw std::runtime_error("no client");
    return *api;
}

} // namespace

QString BeitragsVorschau::rechnung(const AppLocalizations& t) const
{
    const QString format = QStringLiteral("dd.MM.yyyy");
    return t.retroFeeCalculation(von.toString(format), bis.toString(format), QString::number(monate), betrag);
}

QString VerifizierungTabSteuerung::gespeicherteMitgliedsart() const
{
    const Json* w = json::feld(m_person, "mitgliedsart");
    return w && !w->is_null() ? lesen::textForm(*w) : QString();
}

QList<QPair<QString, QString>> VerifizierungTabSteuerung::_getMitgliedsartLabels(const AppLocalizations& t)
{
    return {{QStringLiteral("ordentlich"), mitgliedsartAnzeige(QStringLiteral("ordentlich"), t)},
            {QStringLiteral("foerdermitglied"), mitgliedsartAnzeige(QStringLiteral("foerdermitglied"), t)}};
}

QList<QPair<QString, QString>> VerifizierungTabSteuerung::_getZahlungsmethodeLabels(const AppLocalizations& t)
{
    return {{QStringLiteral("ueberweisung"), zahlungsmethodeAnzeige(QStringLiteral("ueberweisung"), t)},
            {QStringLiteral("dauerauftrag"), zahlungsmethodeAnzeige(QStringLiteral("dauerauftrag"), t)}};
}

const QStringList& VerifizierungTabSteuerung::finanzOptionen()
{
    static const QStringList optionen{QStringLiteral("buergergeld"), QStringLiteral("sozialamt"),
                                      QStringLiteral("alg1"),        QStringLiteral("krankengeld"),
                                      QStringLiteral("rente"),       QStringLiteral("behinderung"),
                                      QStringLiteral("nein")};
    return optionen;
}

std::optional<QString> VerifizierungTabSteuerung::_pruefeStufe2() const
{
    if (!mitgliedsart)
        return AppLocalizations::get().selectMemberType();
    return std::nullopt;
}

std::optional<QString> VerifizierungTabSteuerung::_pruefeStufe3() const
{
    if (minderjaehrig || !m_finanz || !finanzOptionen().contains(*m_finanz))
        return AppLocalizations::get().selectOption();
    return std::nullopt;
}

std::optional<QString> VerifizierungTabSteuerung::_pruefeStufe4() const
{
    if (!zahlungsmethode)
        return AppLocalizations::get().selectPaymentMethod();
    return std::nullopt;
}

std::optional<QString> VerifizierungTabSteuerung::_pruefeStufe5() const
{
    if (!beginnOption)
        return AppLocalizations::get().selectOption();
    if (*beginnOption == kVerifAnderesDatum && !beginnDatum)
        return AppLocalizations::get().selectDate();
    return std::nullopt;
}

std::optional<QString> VerifizierungTabSteuerung::beginnDatumZumSenden() const
{
    if (beginnOption == kVerifGruendung)
        return verein::gruendungsdatumText();
    if (beginnOption == kVerifAnderesDatum && beginnDatum)
        return beginnDatum->toString(Qt::ISODate);
    return std::nullopt;
}

namespace {
// Saved: the reload that follows may replace the choice with what the server kept.
bool verifGesichert(const std::optional<VerifMeldung>& meldung)
{
    return meldung && !meldung->fehler;
}
} // namespace

QCoro::Task<std::optional<VerifMeldung>> VerifizierungTabSteuerung::_saveStufe2()
{
    const std::optional<QString> gewaehlt = mitgliedsart;
    const QString art = mitgliedsart.value_or(QString());
    auto t = speichern(
        _pruefeStufe2(), [api = m_api, art] { return verifStufenApi(api).mitglied().updateMitgliedsart(art); },
        AppLocalizations::get().memberTypeSaved());
    std::optional<VerifMeldung> meldung = co_await t;
    if (verifGesichert(meldung) && m_wahlStand)
        m_wahlStand->mitgliedsart = gewaehlt;
    co_return meldung;
}

QCoro::Task<std::optional<VerifMeldung>> VerifizierungTabSteuerung::_saveStufe3Finanziell()
{
    const std::optional<QString> gewaehlt = m_finanz;
    const QString finanz = m_finanz.value_or(QString());
    auto t = speichern(
        _pruefeStufe3(),
        [api = m_api, finanz] { return verifStufenApi(api).mitglied().updateFinanzielleSituation(finanz); },
        AppLocalizations::get().financialSaved());
    std::optional<VerifMeldung> meldung = co_await t;
    if (verifGesichert(meldung) && m_wahlStand)
        m_wahlStand->finanz = gewaehlt;
    co_return meldung;
}

QCoro::Task<std::optional<VerifMeldung>> VerifizierungTabSteuerung::_saveStufe4Zahlung()
{
    const std::optional<QString> gewaehlt = zahlungsmethode;
    const QString methode = zahlungsmethode.value_or(QString());
    const std::optional<int> tag = zahlungstag;
    auto t = speichern(
        _pruefeStufe4(),
        [api = m_api, methode, tag] { return verifStufenApi(api).mitglied().updateZahlungsdaten(methode, tag); },
        AppLocalizations::get().paymentDataSaved());
    std::optional<VerifMeldung> meldung = co_await t;
    if (verifGesichert(meldung) && m_wahlStand) {
        m_wahlStand->zahlungsmethode = gewaehlt;
        m_wahlStand->zahlungstag = tag;
    }
    co_return meldung;
}

QCoro::Task<std::optional<VerifMeldung>> VerifizierungTabSteuerung::_saveStufe5Mitgliedschaft()
{
    const std::optional<QString> gewaehlt = beginnOption;
    const std::optional<QDate> gewaehltAm = beginnDatum;
    const QString option = beginnOption.value_or(QString());
    const std::optional<QString> datum = beginnDatumZumSenden();
    auto t = speichern(
        _pruefeStufe5(),
        [api = m_api, datum, option] {
            return verifStufenApi(api).mitglied().updateMitgliedschaftsbeginn(datum, option);
        },
        AppLocalizations::get().membershipStartSaved());
    std::optional<VerifMeldung> meldung = co_await t;
    if (verifGesichert(meldung) && m_wahlStand) {
        m_wahlStand->beginnOption = gewaehlt;
        m_wahlStand->beginnDatum = gewaehltAm;
    }
    co_return meldung;
}

std::optional<BeitragsVorschau> VerifizierungTabSteuerung::beitragsVorschau(const QDate& heute) const
{
    std::optional<QDate> start;
    if (beginnOption == kVerifGruendung)
        start = verein::gruendungsdatum();
    else if (beginnOption == kVerifAnderesDatum)
        start = beginnDatum;
    if (!start)
        return std::nullopt;
    BeitragsVorschau v;
    v.von = *start;
    v.bis = heute;
    v.monate = _monthsBetween(*start, heute);
    v.betrag = verein::betragText(v.monate * verein::monatsbeitrag);
    if (minderjaehrig || istBeitragsfreiMinderjaehrig(m_finanz))
        v.art = BeitragsVorschau::Art::beitragsfrei;
    else if (istErmaessigungBeantragt(m_finanz))
        v.art = BeitragsVorschau::Art::ermaessigung;
    return v;
}

} // namespace norvana
