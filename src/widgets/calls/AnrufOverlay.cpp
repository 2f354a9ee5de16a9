#include "widgets/calls/AnrufOverlay.h"

#include "services/Dienste.h"
#include "widgets/calls/AnrufDesktop.h"
#include "services/calls/VoiceCallService.h"
#include "toolkit/Navigator.h"
#include "widgets/calls/AnrufKarte.h"

#include <algorithm>

namespace norvana {

std::unique_ptr<AnrufOverlay> AnrufOverlay::standard()
{
    return std::make_unique<AnrufOverlay>();
}

AnrufOverlay::~AnrufOverlay()
{
    // The card holds on to this overlay: it goes first.
    delete m_eintrag.data();
}

AnrufOverlay& AnrufOverlay::programm()
{
    return Dienste::hole<AnrufOverlay>();
}

Navigator* AnrufOverlay::navigatorKey()
{
    return Navigator::global();
}

void AnrufOverlay::aktivieren()
{
    programm()._aktivieren();
}

bool AnrufOverlay::aktiviert()
{
    return programm().m_aktiviert;
}

void AnrufOverlay::unterdruecken(bool an)
{
    AnrufOverlay& o = programm();
    if (o.m_unterdrueckt == an)
        return;
    o.m_unterdrueckt = an;
    o._pruefen();
}

void AnrufOverlay::zuruecksetzen()
{
    AnrufOverlay& o = programm();
    o._verbergen();
    disconnect(o.m_abo);
    o.m_dienst = nullptr;
    o.m_aktiviert = false;
    o.m_unterdrueckt = false;
    o.m_ort.reset();
}

AnrufKarte* AnrufOverlay::karte() const
{
    return m_eintrag;
}

VoiceCallService* AnrufOverlay::dienst() const
{
    return m_dienst;
}

void AnrufOverlay::_aktivieren()
{
    // The service lives for the process; a new one (tests) is followed anew.
    if (m_aktiviert && m_dienst)
        return;
    m_aktiviert = true;
    disconnect(m_abo);
    m_dienst = &Dienste::hole<VoiceCallService>();
    m_abo = connect(m_dienst, &VoiceCallService::callStateStream, this, [this](CallState state) {
        _pruefen();
        if (m_eintrag)
            m_eintrag->zustand(state);
    });
    // The desktop window comes to the front while a call rings.
    m_dienst->setzeFensterHaken(
        [] {
            auto t = AnrufDesktop::klingelnAn();
            Q_UNUSED(t);
        },
        [] {
            auto t = AnrufDesktop::klingelnAus();
            Q_UNUSED(t);
        });
    _pruefen();
}

void AnrufOverlay::_pruefen()
{
    VoiceCallService* d = dienst();
    const CallState s = d ? d->callState() : CallState::idle;
    const bool laeuft = s == CallState::calling || s == CallState::connecting || s == CallState::inCall;
    if (laeuft && !m_unterdrueckt)
        _zeigen();
    else
        _verbergen();
}

void AnrufOverlay::_zeigen()
{
    if (m_eintrag)
        return;
    Navigator* n = navigatorKey();
    // No root window yet: the next state change tries again.
    if (!n)
        return;
    m_ort.reset();
    auto* karte = new AnrufKarte(*this, n);
    m_eintrag = karte;
    if (VoiceCallService* d = dienst())
        karte->zustand(d->callState());
    karte->anordnen();
    karte->show();
    karte->raise();
}

void AnrufOverlay::_verbergen()
{
    if (!m_eintrag)
        return;
    AnrufKarte* k = m_eintrag;
    m_eintrag = nullptr;
    k->hide();
    k->deleteLater();
}

int AnrufOverlay::breiteFuer(int fensterBreite)
{
    if (fensterBreite <= 0)
        return breiteMax;
    return std::min(breiteMax, fensterBreite - 2 * rand);
}

QPoint AnrufOverlay::standardOrt() const
{
    const QWidget* n = m_eintrag ? m_eintrag->parentWidget() : navigatorKey();
    const int fenster = n ? n->width() : 0;
    const int breite = breiteFuer(fenster);
    return {(fenster - breite) / 2, obenAbstand};
}

void AnrufOverlay::verschieben(QPoint delta)
{
    if (!m_eintrag)
        return;
    QWidget* fenster = m_eintrag->parentWidget();
    const QPoint alt = m_ort.value_or(standardOrt());
    const int breite = breiteFuer(fenster->width());
    const int x = std::clamp(alt.x() + delta.x(), rand, std::max(rand, fenster->width() - breite - rand));
    const int y = std::clamp(alt.y() + delta.y(), rand, std::max(rand, fenster->height() - hoehe - rand));
    m_ort = QPoint(x, y);
    m_eintrag->anordnen();
}

} // namespace norvana
