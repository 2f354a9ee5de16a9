#pragma once

#include "models/wizard/WizardFinalizeResult.h"
#include "models/wizard/WizardStatusProbe.h"
#include "models/wizard/WizardStep.h"
#include "services/network/HttpAntwort.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <chrono>
#include <memory>
#include <optional>

namespace norvana {

class DeviceKeyService;
class HttpClient;

// The draft as the server keeps it.
struct WizardEntwurf
{
    QString currentStep; // the wire name as sent
    std::optional<QString> mitgliedernummer;
    QVariantMap data; // the saved fields by the steps' data keys
};

// The one client of the public registration below "/api/public/wizard/". A
// person without an account has no token: an anonymous id made on the device
// names the draft. Straight over the pinned client (no breaker, no
// Authorization), "X-Device-Key" when the device has one. No method throws:
// failures give their failure value and an error line under "WIZ" that names
// the kind of error, never a body. Reached through Dienste::hole<WizardService>().
class WizardService : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds startZeit{15000};
    static constexpr std::chrono::milliseconds stateZeit{15000};
    static constexpr std::chrono::milliseconds saveZeit{15000};
    static constexpr std::chrono::milliseconds ageZeit{10000};
    static constexpr std::chrono::milliseconds statusZeit{10000};
    static constexpr std::chrono::milliseconds finalizeZeit{30000};
    static constexpr std::chrono::milliseconds withdrawZeit{15000};

    static std::unique_ptr<WizardService> standard();
    // client: default a pinned client with default time-outs, made at first use;
    // geraete: where the device key comes from (default the registered one, if any).
    explicit WizardService(std::unique_ptr<HttpClient> client = nullptr, DeviceKeyService* geraete = nullptr);
    ~WizardService() override;

    // The anonymous id, made once (16 random bytes as 32 lower-case hex digits)
    // and kept in the secret store. Store errors reach the caller.
    QCoro::Task<QString> ensureId();
    QCoro::Task<std::optional<WizardStartResult>> start();
    QCoro::Task<std::optional<WizardEntwurf>> getState();
    QCoro::Task<WizardGespeichert> saveStep(WizardStep step, WizardEingaben data);
    // A "too_young" answer blocks the device until the 16th birthday.
    QCoro::Task<std::optional<WizardCheckAgeResult>> checkAge(QDate geburtsdatum);
    // sprache: the language code of the app's current locale.
    QCoro::Task<WizardFinalizeOutcome> finalize(QString sprache);
    QCoro::Task<WizardWithdrawOutcome> withdrawRequest();
    // Never makes an id; asks nothing for an id the server reported without a draft.
    virtual QCoro::Task<std::optional<WizardStatusProbe>> checkUserStatus();

    // Forgets the id and the member number; the under-16 block stays.
    QCoro::Task<> resetLocal();
    void suppressAutoResume();
    virtual bool isAutoResumeSuppressed();
    virtual QCoro::Task<> clearAutoResumeSuppression();
    // Until the 16th birthday's midnight; a past block is removed here.
    bool isDeviceBlocked();
    std::optional<QDateTime> deviceBlockedUntil() const;

    // What the server last reported for the draft (getState, checkAge).
    std::optional<QString> mitgliedernummer() const { return m_mitgliedernummer; }

    // 32 lower-case hex digits from the cryptographic random source.
    static QString _neueId();

private:
    void _markDeviceBlocked(QDate geburtsdatum);
    // The stored id, moved out of the preferences of earlier builds first.
    QCoro::Task<std::optional<QString>> _gespeicherteId();
    QCoro::Task<HttpAntwort> _post(const char* datei, QByteArray body, std::chrono::milliseconds zeit);
    HttpClient& client();

    std::unique_ptr<HttpClient> m_client;
    DeviceKeyService* m_geraete = nullptr;
    std::optional<QString> m_anonymousId;
    std::optional<QString> m_mitgliedernummer;
};

} // namespace norvana
