#pragma once

#include "services/network/NetworkErrorCategory.h"
#include "services/platform/Schluessel.h"
#include "toolkit/Huelle.h"

#include <QColor>
#include <QCoroTask>
#include <optional>

class QLabel;

namespace norvana {

class AppLocalizations;
class Icon;
class Zeitgeber;
struct CircuitBreakerEvent;

// Wraps every route: when the API connection's breaker opens, a coloured bar
// across the top says why for 5 s (red: the network intercepts secure
// connections, orange: name resolution fails, blue: slow or refused). While
// the offline notice speaks for itself only interceptions show. The first
// interception also settles, once per installation, whether the Wi-Fi name
// may be read for security reports.
class NetworkSecurityBanner : public Huelle
{
    Q_OBJECT
public:
    static constexpr qint64 anzeigeMs = 5000;
    static constexpr QRgb rot = 0xFFB71C1C;
    static constexpr QRgb orange = 0xFFE65100;
    static constexpr QRgb blau = 0xFF1565C0;

    struct BannerDaten
    {
        QString text;
        QColor color;
        QString icon;
    };

    explicit NetworkSecurityBanner(QWidget* kind, QWidget* parent = nullptr);
    ~NetworkSecurityBanner() override;

    // No banner for unknown, or without a message catalogue.
    static std::optional<BannerDaten> _bannerFor(NetworkErrorCategory kategorie, const AppLocalizations* texte);

    // The banner now shown, if any.
    const std::optional<BannerDaten>& banner() const { return m_banner; }
    std::optional<NetworkErrorCategory> bannerKategorie() const { return m_bannerKategorie; }
    bool fragtGerade() const { return m_fragtGerade; }
    QWidget* leiste() const { return m_leiste; }

    // The secure-storage key set once the member was asked (or needed not be).
    static QString frageSchluessel() { return schluessel::securityPermAsked.name(); }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void _onEvent(const CircuitBreakerEvent& event);
    void _abfang();
    void melden(NetworkErrorCategory kategorie);
    void _offlineGeaendert();
    void zeigen(const BannerDaten& daten, NetworkErrorCategory kategorie);
    void verbergen();
    void anordnen();
    void nachfragen();
    QCoro::Task<> _maybeRequestSsidPermission();

    QWidget* m_leiste;
    Icon* m_symbol;
    QLabel* m_text;
    Zeitgeber* m_bannerTimer;
    std::optional<BannerDaten> m_banner;
    std::optional<NetworkErrorCategory> m_bannerKategorie;
    bool m_fragtGerade = false;
};

} // namespace norvana
