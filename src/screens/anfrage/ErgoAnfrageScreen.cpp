#include "screens/anfrage/ErgoAnfrageScreen.h"

#include "l10n/AppLocalizations.h"
#include "models/AufgabeWerte.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiService.h"
#include "services/aufgaben/ErgoTexte.h"
#include "toolkit/Navigator.h"
#include "utils/Uhr.h"
#include "widgets/aufgabe_teile/AufgabeTeile.h"
#include "widgets/ergo_anfrage/ErgoAnfrageTeile.h"

namespace norvana {

std::optional<qint64> ErgoAnfrageScreen::offeneAufgabeId;
std::optional<qint64> RadAnfrageScreen::offeneAufgabeId;

AnfrageArt ErgoAnfrageScreen::art(ApiService* api)
{
    return ergoAnfrageArt(api);
}

ErgoAnfrageScreen::ErgoAnfrageScreen(ApiService* api, MitgliedAufgabe aufgabe, QWidget* parent)
    : AnfrageScreen(art(api), aufgabe, QStringLiteral("ergo-"), AppLocalizations::get().ergoKopf(), offeneAufgabeId,
                    parent)
{
    if (aufgabe.ergo)
        m_wann = aufgabe.ergo->tageszeiten;
    aktualisieren();
}

QCoro::Task<std::optional<bool>> ErgoAnfrageScreen::oeffnen(QWidget* kontext, ApiService* api, MitgliedAufgabe aufgabe)
{
    Navigator* n = Navigator::von(kontext);
    if (!n)
        co_return std::nullopt;
    const Route route = aufgabe.ergoFrage() ? Route::vollbildDialog() : Route::seite();
    auto t = n->push<bool>(new ErgoAnfrageScreen(api, std::move(aufgabe)), route);
    const std::optional<bool> ergebnis = co_await t;
    co_return ergebnis;
}

bool ErgoAnfrageScreen::_frageOffen() const { return aufgabe().ergoFrage().has_value(); }

QString ErgoAnfrageScreen::_schluessel() const
{
    const MitgliedAufgabe& a = aufgabe();
    if (a.status == QLatin1String("abgelehnt"))
        return QStringLiteral("nein");
    if (a.status == QLatin1String("abgebrochen"))
        return QStringLiteral("gestoppt");
    if (a.status == QLatin1String("abgelaufen"))
        return QStringLiteral("abgelaufen");
    if (a.status == QLatin1String("erledigt"))
        return QStringLiteral("fertig");
    if (a.offen())
        if (const auto code = a.ergoFrage())
            return *code;
    return QStringLiteral("stand");
}

std::optional<int> ErgoAnfrageScreen::_frageNummer(const QString& code) const { return ergoFrageNummer(code); }

QString ErgoAnfrageScreen::_frageText(const QString& code) const
{
    return ergoFrageText(AppLocalizations::get(), code, aufgabe().ergo && aufgabe().ergo->fuerName);
}

QWidget* ErgoAnfrageScreen::_kindBand() const
{
    if (aufgabe().ergo && aufgabe().ergo->fuerName)
        return new ErgoFuerKindBand(*aufgabe().ergo->fuerName, false);
    return nullptr;
}

QList<std::pair<QString, QString>> ErgoAnfrageScreen::_wannOptionen() const
{
    const AppLocalizations& t = AppLocalizations::get();
    return {{QStringLiteral("vormittags"), t.ergoVormittags()},
            {QStringLiteral("nachmittags"), t.ergoNachmittags()},
            {QStringLiteral("abends"), t.ergoAbends()}};
}

QList<QWidget*> ErgoAnfrageScreen::_inhalt(const QString& schluessel)
{
    if (aufgabeCodeIn(schluessel, {"f1", "f2"}))
        return {_frage(schluessel)};
    if (schluessel == QLatin1String("f3b")) {
        QList<QWidget*> l{_frage(schluessel)};
        if (aufgabe().ergo)
            if (auto satz = ergoDienstzeitSatz(AppLocalizations::get(), aufgabe().ergo->dienstzeit))
                l << _satz(*satz, false, QStringLiteral("ergo-dienstzeit"));
        l += _kaestchen(schluessel, _wannOptionen(), m_wann, AppLocalizations::get().ergoMehrere());
        return l;
    }
    return _stand(schluessel);
}

QList<QWidget*> ErgoAnfrageScreen::_knoepfe(const QString& schluessel)
{
    if (aufgabeCodeIn(schluessel, {"f1", "f2"}))
        return {_jaNein(schluessel, QStringLiteral("ergo-") + schluessel + QStringLiteral("-ja"),
                        QStringLiteral("ergo-") + schluessel + QStringLiteral("-nein"))};
    if (schluessel == QLatin1String("f3b"))
        return {_kaestchenKnopf(schluessel, QStringLiteral("tageszeiten"), AppLocalizations::get().ergoWeiter(),
                                _wannOptionen(), m_wann)};
    return {_schliessenKnopf()};
}

QList<QWidget*> ErgoAnfrageScreen::_stand(const QString& schluessel)
{
    const bool fertig = schluessel == QLatin1String("fertig");
    QList<QWidget*> l{_abzeichen(fertig ? QStringLiteral("check") : QStringLiteral("pan_tool"), fertig),
                      _titel(AppLocalizations::get().ergoTitel())};
    auto* karte = new AufgabeKarte({new ErgoStand(aufgabe(), Uhr::jetzt())});
    karte->setObjectName(QStringLiteral("ergo-stand-karte"));
    l << karte;
    return l;
}

} // namespace norvana
