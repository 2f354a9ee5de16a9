#include "services/platform/Schluessel.h"

namespace norvana::schluessel {

namespace {

template <typename T>
Eintrag zeile(const Einstellung<T>& e)
{
    const Einstellung<T>* typ = &e;
    return {e.name(),
            e.art(),
            Ablage::einstellungen,
            QVariant::fromValue(e.standard()),
            [typ](const Einstellungen& s) {
                const std::optional<T> w = typ->suchen(s);
                return w ? QVariant::fromValue(*w) : QVariant();
            },
            [typ](const Einstellungen& s) { return QVariant::fromValue(typ->lesen(s)); },
            [typ](Einstellungen& s, const QVariant& w) { typ->schreiben(s, w.value<T>()); },
            nullptr};
}

Eintrag zeile(const Geheimnis& g)
{
    return {g.name(), g.art(), Ablage::geheim, {}, {}, {}, {}, &g};
}

} // namespace

const QList<Eintrag>& alle()
{
    static const QList<Eintrag> tabelle{
        zeile(diagnosticAsked),
        zeile(diagnosticEnabled),
        zeile(diagnosticAnonymousId),
        zeile(batteryUsageSegments),
        zeile(chatWartendeTexte),
        zeile(anonymousChatId),
        zeile(anonymousChatFirstOpenAt),
        zeile(batteryUsageBgWsReconnects),
        zeile(appLocale),
        zeile(appThemeMode),
        zeile(autoUpdateEnabled),
        zeile(wizardResumeSuppressed),
        zeile(wizardOhneEntwurf),
        zeile(wizardBlockedUnder16Until),
        zeile(currentMitgliedernummer),
        zeile(l10nUnknown),
        zeile(l10nNotifConnected),
        zeile(l10nNotifReconnecting),
        zeile(l10nNotifWaitingLogin),
        zeile(l10nNotifNewMessageFrom),
        zeile(l10nNotifUrgentPrefix),
        zeile(l10nNotifIncomingCall),
        zeile(l10nNotifCallingYou),
        zeile(l10nAcceptCall),
        zeile(l10nRejectCall),
        zeile(anrufWartendSdp),
        zeile(anrufWartendTyp),
        zeile(anrufWartendGespraech),
        zeile(anrufWartendAnrufer),
        zeile(anrufWartendAnruferId),
        zeile(anrufWartendVideo),
        zeile(anrufWartendZeit),
        zeile(anreiseWegGesehen),
        zeile(teilDateien),
        zeile(aufgabeStartGefragtAm),
        zeile(letzteUpdatePruefung),
        zeile(chatSchnellantwortenMitglied),
        zeile(namensschildRollstuhl),
        zeile(namensschildGehoerlos),
        zeile(accessToken),
        zeile(refreshToken),
        zeile(approvalToken),
        zeile(approvalMitgliedernummer),
        zeile(deviceKey),
        zeile(deviceId),
        zeile(securityEventQueue),
        zeile(securityPermAsked),
        zeile(wizardAnonymousId),
    };
    return tabelle;
}

} // namespace norvana::schluessel
