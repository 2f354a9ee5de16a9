#include "widgets/network/NetworkSecurityBanner.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/network/CircuitBreakerEvent.h"
#include "services/network/NetworkDetailsService.h"
#include "services/network/NetworkResilience.h"
#include "services/network/OfflineWaechter.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/telemetry/LaufenLassen.h"
#include "toolkit/Animationen.h"
#include "toolkit/Icon.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/Navigator.h"
#include "toolkit/Typo.h"
#include "toolkit/Unterlage.h"
#include "utils/Fehler.h"
#include "utils/Zeitgeber.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

namespace norvana {

namespace {

// Asks once whether the Wi-Fi name may be read; writes the key when settled.
QCoro::Task<> frageStellen(QPointer<NetworkSecurityBanner> banner)
{
    SichererSpeicher& speicher = Plattform::hole<SichererSpeicher>();
    const QString schluessel = NetworkSecurityBanner::frageSchluessel();
    auto lesen = speicher.lesen(schluessel);
    const std::optional<QString> gefragt = co_await lesen;
    if (gefragt && *gefragt == QLatin1String("true"))
        co_return;
    auto test = Dienste::hole<NetworkDetailsService>().ssidBerechtigt();
    const bool darf = co_await test;
    if (darf) {
        // The desktop: nothing to ask.
        auto merken = speicher.schreiben(schluessel, QStringLiteral("true"));
        co_await merken;
        co_return;
    }
    const AppLocalizations* texte = banner ? AppLocalizations::of(banner) : nullptr;
    Navigator* navigator = banner ? Navigator::von(banner) : nullptr;
    if (!texte || !navigator)
        co_return;
    auto* dialog = new MaterialDialog(texte->securityPermissionDialogTitle(), texte->securityPermissionDialogBody());
    dialog->setObjectName(QStringLiteral("sicherheit-frage"));
    dialog->setIconName(QStringLiteral("wifi_lock"));
    dialog->addAktion(texte->securityPermissionDialogDeny(), Knopf::Art::text, false)
        ->setObjectName(QStringLiteral("sicherheit-frage-nein"));
    dialog->addAktion(texte->securityPermissionDialogAllow(), Knopf::Art::gefuellt, true)
        ->setObjectName(QStringLiteral("sicherheit-frage-ja"));
    auto antwort = navigator->push<bool>(dialog, Route::dialog(false));
    const std::optional<bool> ja = co_await antwort;
    // Gone meanwhile: nothing settled, the question may come again.
    if (!banner)
        co_return;
    if (ja.value_or(false)) {
        auto zugang = Dienste::hole<NetworkDetailsService>().requestSsidAccess();
        co_await zugang;
    }
    auto merken = speicher.schreiben(schluessel, QStringLiteral("true"));
    co_await merken;
}

} // namespace

NetworkSecurityBanner::NetworkSecurityBanner(QWidget* kind, QWidget* parent)
    : Huelle(parent), m_leiste(new QWidget(this)), m_symbol(new Icon(QStringLiteral("security"), 20, Qt::white)),
      m_text(new QLabel), m_bannerTimer(new Zeitgeber(this))
{
    setObjectName(QStringLiteral("NetworkSecurityBanner"));
    setKind(kind);

    m_leiste->setObjectName(QStringLiteral("sicherheits-banner"));
    // Never in the way: clicks go to the app below.
    m_leiste->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* zeile = new QHBoxLayout(m_leiste);
    zeile->setContentsMargins(16, 10, 16, 10);
    zeile->setSpacing(12);
    m_text->setObjectName(QStringLiteral("sicherheits-banner-text"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    Typo::anwenden(m_text, {13, QFont::Medium, Qt::white});
    zeile->addWidget(m_symbol, 0, Qt::AlignVCenter);
    zeile->addWidget(m_text, 1, Qt::AlignVCenter);
    m_leiste->hide();

    m_bannerTimer->setEinmalig(true);
    connect(m_bannerTimer, &Zeitgeber::timeout, this, &NetworkSecurityBanner::verbergen);
    connect(&Dienste::hole<NetworkResilience>(), &NetworkResilience::events, this, &NetworkSecurityBanner::_onEvent);
    connect(&Dienste::hole<OfflineWaechter>(), &OfflineWaechter::geaendert, this,
        &NetworkSecurityBanner::_offlineGeaendert);
    connect(&Dienste::hole<OfflineWaechter>(), &OfflineWaechter::abfangErkannt, this, &NetworkSecurityBanner::_abfang);
}

NetworkSecurityBanner::~NetworkSecurityBanner()
{
    m_bannerTimer->stop();
}

std::optional<NetworkSecurityBanner::BannerDaten> NetworkSecurityBanner::_bannerFor(NetworkErrorCategory kategorie,
                                                                                      const AppLocalizations* texte)
{
    if (!texte)
        return std::nullopt;
    switch (kategorie) {
    case NetworkErrorCategory::tlsInterception:
        return BannerDaten{texte->securityBannerTlsInterception(), QColor::fromRgba(rot), QStringLiteral("security")};
    case NetworkErrorCategory::dnsFailure:
        return BannerDaten{texte->securityBannerDnsFailure(), QColor::fromRgba(orange), QStringLiteral("dns")};
    case NetworkErrorCategory::timeout:
    case NetworkErrorCategory::connectionRefused:
        return BannerDaten{texte->securityBannerSlowNetwork(), QColor::fromRgba(blau),
                           QStringLiteral("signal_wifi_bad")};
    case NetworkErrorCategory::unknown:
        break;
    }
    return std::nullopt;
}

void NetworkSecurityBanner::_onEvent(const CircuitBreakerEvent& event)
{
    if (event.state != CircuitState::open)
        return;
    const NetworkErrorCategory kategorie = event.category.value_or(NetworkErrorCategory::unknown);
    // The offline notice speaks for itself; an interception is still worth saying.
    if (Dienste::hole<OfflineWaechter>().zustand() != OfflineZustand::online
        && kategorie != NetworkErrorCategory::tlsInterception)
        return;
    melden(kategorie);
}

void NetworkSecurityBanner::_abfang()
{
    // The reachability check met the interception: said at once, not only
    // when the breaker opens.
    melden(NetworkErrorCategory::tlsInterception);
}

void NetworkSecurityBanner::melden(NetworkErrorCategory kategorie)
{
    const std::optional<BannerDaten> daten = _bannerFor(kategorie, AppLocalizations::of(this));
    if (!daten)
        return;
    zeigen(*daten, kategorie);
    m_bannerTimer->stop();
    m_bannerTimer->start(anzeigeMs);
    if (kategorie == NetworkErrorCategory::tlsInterception)
        nachfragen();
}

void NetworkSecurityBanner::_offlineGeaendert()
{
    if (!m_banner || Dienste::hole<OfflineWaechter>().zustand() == OfflineZustand::online
        || m_bannerKategorie == NetworkErrorCategory::tlsInterception)
        return;
    m_bannerTimer->stop();
    verbergen();
}

void NetworkSecurityBanner::zeigen(const BannerDaten& daten, NetworkErrorCategory kategorie)
{
    m_banner = daten;
    m_bannerKategorie = kategorie;
    m_symbol->setName(daten.icon);
    m_text->setText(daten.text);
    Unterlage::setzen(m_leiste, {.grund = daten.color});
    const bool neu = m_leiste->isHidden();
    anordnen();
    m_leiste->show();
    m_leiste->raise();
    if (neu)
        Animationen::einblenden(m_leiste, Animationen::kKurz);
}

void NetworkSecurityBanner::verbergen()
{
    m_banner.reset();
    m_bannerKategorie.reset();
    if (!m_leiste->isHidden())
        Animationen::ausblenden(m_leiste);
}

void NetworkSecurityBanner::anordnen()
{
    const int hoehe = m_leiste->heightForWidth(width());
    m_leiste->setGeometry(0, 0, width(), hoehe > 0 ? hoehe : m_leiste->sizeHint().height());
}

void NetworkSecurityBanner::resizeEvent(QResizeEvent* e)
{
    Huelle::resizeEvent(e);
    // A hidden banner is laid out when it is shown: measuring its text now would only load a font.
    if (!m_leiste->isHidden())
        anordnen();
}

void NetworkSecurityBanner::changeEvent(QEvent* e)
{
    Huelle::changeEvent(e);
    if (e->type() != QEvent::LanguageChange || !m_bannerKategorie)
        return;
    if (const auto daten = _bannerFor(*m_bannerKategorie, AppLocalizations::of(this))) {
        m_banner = daten;
        m_text->setText(daten->text);
        anordnen();
    }
}

void NetworkSecurityBanner::nachfragen()
{
    // The question runs on its own.
    laufenLassen(_maybeRequestSsidPermission(), MitStapel::ja);
}

QCoro::Task<> NetworkSecurityBanner::_maybeRequestSsidPermission()
{
    if (m_fragtGerade)
        co_return;
    // Set before the first wait: a second interception while the store is
    // read must not ask a second time.
    m_fragtGerade = true;
    QPointer<NetworkSecurityBanner> self(this);
    std::exception_ptr fehler;
    try {
        auto frage = frageStellen(self);
        co_await frage;
    } catch (...) {
        fehler = std::current_exception();
    }
    if (self)
        self->m_fragtGerade = false;
    if (fehler)
        std::rethrow_exception(fehler);
}

} // namespace norvana
