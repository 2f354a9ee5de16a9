#include "services/calls/AnrufKlingel.h"

#include "services/platform/NrvKlingel.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "utils/Uhr.h"

namespace norvana {

namespace {

Einstellungen& speicher()
{
    return Plattform::hole<Einstellungen>();
}

} // namespace

std::unique_ptr<AnrufKlingel> AnrufKlingel::standard()
{
    return std::make_unique<AnrufKlingel>();
}

QCoro::Task<bool> AnrufKlingel::anbieten(QString anruferId, QString anrufer, qint64 gespraech, QString angebot,
                                         QString angebotTyp, bool video)
{
    auto gemerkt = merken(anruferId, anrufer, gespraech, angebot, angebotTyp, video);
    co_await gemerkt;
    auto gelesen = texte();
    const Texte t = co_await gelesen;
    auto gezeigt = Plattform::hole<NrvKlingel>().zeigen(t.ablehnen, t.annehmen, gespraech, anrufer, t.titel, video);
    co_return co_await gezeigt;
}

QCoro::Task<> AnrufKlingel::merken(QString anruferId, QString anrufer, qint64 gespraech, QString angebot,
                                   QString angebotTyp, bool video)
{
    Einstellungen& e = speicher();
    schluessel::anrufWartendSdp.schreiben(e, angebot);
    schluessel::anrufWartendTyp.schreiben(e, angebotTyp);
    schluessel::anrufWartendGespraech.schreiben(e, gespraech);
    schluessel::anrufWartendAnrufer.schreiben(e, anrufer);
    schluessel::anrufWartendAnruferId.schreiben(e, anruferId);
    schluessel::anrufWartendVideo.schreiben(e, video);
    schluessel::anrufWartendZeit.schreiben(e, Uhr::msSeitEpoch());
    co_return;
}

QCoro::Task<AnrufKlingel::Texte> AnrufKlingel::texte()
{
    Einstellungen& e = speicher();
    e.neuLaden();
    Texte t;
    t.ablehnen = schluessel::l10nRejectCall.suchen(e).value_or(QStringLiteral("Ablehnen"));
    t.annehmen = schluessel::l10nAcceptCall.suchen(e).value_or(QStringLiteral("Annehmen"));
    t.titel = schluessel::l10nNotifIncomingCall.suchen(e).value_or(QStringLiteral("Eingehender Anruf"));
    co_return t;
}

QCoro::Task<> AnrufKlingel::abraeumen()
{
    auto verborgen = Plattform::hole<NrvKlingel>().verbergen();
    co_await verborgen;
    auto vergessen = this->vergessen();
    co_await vergessen;
}

QCoro::Task<> AnrufKlingel::vergessen()
{
    Einstellungen& e = speicher();
    schluessel::anrufWartendSdp.entfernen(e);
    schluessel::anrufWartendTyp.entfernen(e);
    schluessel::anrufWartendGespraech.entfernen(e);
    schluessel::anrufWartendAnrufer.entfernen(e);
    schluessel::anrufWartendAnruferId.entfernen(e);
    schluessel::anrufWartendVideo.entfernen(e);
    schluessel::anrufWartendZeit.entfernen(e);
    co_return;
}

} // namespace norvana
