#include "widgets/account/MitgliederDeviceWidget.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Karte.h"
#include "toolkit/Knopf.h"
#include "toolkit/Trennlinie.h"
#include "toolkit/Typo.h"
#include "utils/Textrichtung.h"
#include "utils/Uhr.h"
#include "widgets/Abzeichen.h"
#include "widgets/BegrenztesLabel.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

namespace norvana {

namespace {

QDateTime zeitLesen(const QString& roh)
{
    QString t = roh.trimmed();
    if (t.isEmpty())
        return {};
    // Without a zone it is local time; a blank between date and time is allowed.
    if (t.size() > 10 && t.at(10) == QLatin1Char(' '))
        t[10] = QLatin1Char('T');
    QDateTime zeit = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!zeit.isValid() && t.size() == 10) {
        const QDate tag = QDate::fromString(t, Qt::ISODate);
        if (tag.isValid())
            zeit = QDateTime(tag, QTime(0, 0));
    }
    return zeit;
}

QString typIcon(const QString& typ)
{
    if (typ == QLatin1String("phone"))
        return QStringLiteral("phone_android");
    if (typ == QLatin1String("tablet"))
        return QStringLiteral("tablet_android");
    if (typ == QLatin1String("desktop"))
        return QStringLiteral("desktop_windows");
    return QStringLiteral("devices");
}

QString typLabel(const QString& typ)
{
    if (typ == QLatin1String("phone"))
        return QStringLiteral("Phone");
    if (typ == QLatin1String("tablet"))
        return QStringLiteral("Tablet");
    if (typ == QLatin1String("desktop"))
        return QStringLiteral("Desktop");
    return QStringLiteral("Unbekannt");
}

} // namespace

MitgliederDeviceWidget::MitgliederDeviceWidget(std::vector<Sitzung> sessions, std::vector<Geraet> devices,
                                               bool isLoading, Widerruf onRevokeSession, QWidget* parent)
    : QWidget(parent), m_sessions(std::move(sessions)), m_devices(std::move(devices)), m_isLoading(isLoading),
      m_onRevokeSession(std::move(onRevokeSession))
{
    setObjectName(QStringLiteral("mitglieder-geraete"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_seiten = new QStackedWidget;
    l->addWidget(m_seiten);

    m_ladeSeite = new QWidget;
    auto* lade = new QVBoxLayout(m_ladeSeite);
    auto* ring = new Fortschrittsring(40);
    ring->setObjectName(QStringLiteral("geraete-laedt"));
    lade->addStretch(1);
    lade->addWidget(ring, 0, Qt::AlignHCenter);
    lade->addStretch(1);
    m_seiten->addWidget(m_ladeSeite);

    m_rolle = new QScrollArea;
    m_rolle->setObjectName(QStringLiteral("geraete-liste"));
    m_rolle->setWidgetResizable(true);
    m_rolle->setFrameShape(QFrame::NoFrame);
    m_rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolle->viewport()->setAutoFillBackground(false);
    m_seiten->addWidget(m_rolle);

    aktualisieren();
}

void MitgliederDeviceWidget::setzen(std::vector<Sitzung> sessions, std::vector<Geraet> devices, bool isLoading)
{
    m_sessions = std::move(sessions);
    m_devices = std::move(devices);
    m_isLoading = isLoading;
    aktualisieren();
}

void MitgliederDeviceWidget::aktualisieren()
{
    if (m_isLoading) {
        m_seiten->setCurrentWidget(m_ladeSeite);
        return;
    }
    auto* inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("geraete-inhalt"));
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(16, 16, 16, 16);
    spalte->setSpacing(12);

    spalte->addWidget(_buildSectionHeader(QStringLiteral("devices"), QStringLiteral("Registrierte Geräte"),
                                          QStringLiteral("%1 Geräte").arg(m_devices.size()),
                                          QStringLiteral("geraete")));
    for (const Geraet& device : m_devices)
        spalte->addWidget(_buildDeviceCard(device));
    if (m_devices.empty())
        spalte->addWidget(_buildEmptyCard(QStringLiteral("Keine registrierten Geräte"), QStringLiteral("geraete-leer")));

    spalte->addSpacing(12);
    spalte->addWidget(_buildSectionHeader(QStringLiteral("login"), QStringLiteral("Aktive Sitzungen"),
                                          QStringLiteral("%1 Sitzungen").arg(m_sessions.size()),
                                          QStringLiteral("sitzungen")));
    for (const Sitzung& session : m_sessions)
        spalte->addWidget(_buildSessionCard(session));
    if (m_sessions.empty())
        spalte->addWidget(_buildEmptyCard(QStringLiteral("Keine aktiven Sitzungen"), QStringLiteral("sitzungen-leer")));
    spalte->addStretch(1);

    m_rolle->setWidget(inhalt); // the old content goes with it
    // setWidget turns the fill on; the view shows on its host's background.
    inhalt->setAutoFillBackground(false);
    m_seiten->setCurrentWidget(m_rolle);
}

QWidget* MitgliederDeviceWidget::_buildSectionHeader(const QString& icon, const QString& titel, const QString& chip,
                                                     const QString& name)
{
    auto* kopf = new QWidget;
    kopf->setObjectName(name + QStringLiteral("-kopf"));
    auto* zeile = new QHBoxLayout(kopf);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(8);
    zeile->addWidget(new Icon(icon, 24, &AppColors::info));
    auto* text = new BegrenztesLabel(titel, 2);
    text->setObjectName(name + QStringLiteral("-titel"));
    Typo::anwenden(text, {18, QFont::Bold, &AppColors::textPrimary});
    zeile->addWidget(text, 1);
    auto* zahl = new Abzeichen(chip, {12, QFont::Medium, &AppColors::info});
    zahl->setObjectName(name + QStringLiteral("-chip"));
    zahl->setFarben(&AppColors::infoBackground);
    zahl->setRadius(12);
    zahl->setInnenabstand(10, 4);
    zeile->addWidget(zahl, 0, Qt::AlignVCenter);
    return kopf;
}

QWidget* MitgliederDeviceWidget::_buildEmptyCard(const QString& text, const QString& name)
{
    auto* karte = new Karte(Karte::Art::umrandet);
    karte->setObjectName(name);
    karte->setInnenabstand(24);
    auto* label =
        Typo::textZeile(nullptr, TextStil::bodyMedium().mitFarbe(&AppColors::textHint),
                        {.text = text, .name = name + QStringLiteral("-text"), .umbruch = false, .durchlassen = false});
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    karte->inhalt()->addWidget(label);
    return karte;
}

QWidget* MitgliederDeviceWidget::_buildBadge(const QString& text, FarbRolle farbe, const QString& name)
{
    auto* abzeichen = new Abzeichen(text, {11, QFont::Bold, farbe});
    abzeichen->setObjectName(name);
    abzeichen->setFarben(farbe, 0.15);
    abzeichen->setRadius(8);
    return abzeichen;
}

void MitgliederDeviceWidget::_buildInfoRow(QGridLayout* zeilen, const QString& emoji, const QString& label,
                                           const QString& wert)
{
    const int reihe = zeilen->rowCount();
    auto* bild = Typo::textZeile(
        nullptr, {14}, {.text = emoji, .name = QStringLiteral("info-emoji"), .umbruch = false, .durchlassen = false});
    zeilen->addWidget(bild, reihe, 0, Qt::AlignTop);
    auto* name =
        Typo::textZeile(nullptr, {13, QFont::Normal, &AppColors::textSecondary},
                        {.text = label, .name = QStringLiteral("info-label"), .umbruch = false, .durchlassen = false});
    zeilen->addWidget(name, reihe, 1, Qt::AlignTop);
    auto* inhalt = new BegrenztesLabel(wert, 3);
    // Tests and readers find a row by its label.
    inhalt->setObjectName(QStringLiteral("info:") + label);
    inhalt->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A value without right-to-left letters (a size, a percentage, a system name) keeps its own
    // order in a right-to-left window; it still stands at the row's right end.
    if (QGuiApplication::isRightToLeft() && !textrichtung::rechtsNachLinks(wert)) {
        inhalt->setLayoutDirection(Qt::LeftToRight);
        inhalt->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    }
    Typo::anwenden(inhalt, {13, QFont::Medium, &AppColors::textPrimary});
    zeilen->addWidget(inhalt, reihe, 2, Qt::AlignTop);
}

QWidget* MitgliederDeviceWidget::_buildSecurityBadge(const QString& text, bool gut, const QString& name)
{
    auto* abzeichen = new Abzeichen(text, {12, QFont::Medium, gut ? &AppColors::success : &AppColors::error});
    abzeichen->setObjectName(name);
    abzeichen->setFarben(gut ? &AppColors::successBackground : &AppColors::errorBackground, 1.0,
                         gut ? &AppColors::successBorder : &AppColors::errorBorder);
    abzeichen->setRadius(8);
    abzeichen->setInnenabstand(6, 6);
    abzeichen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    abzeichen->setProperty("gut", gut);
    return abzeichen;
}

namespace {
QGridLayout* infoRaster()
{
    auto* raster = new QGridLayout;
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setHorizontalSpacing(8);
    raster->setVerticalSpacing(6);
    raster->setColumnStretch(2, 1);
    return raster;
}
} // namespace

QWidget* MitgliederDeviceWidget::_buildDeviceCard(const Geraet& device)
{
    auto* karte = new Karte(Karte::Art::umrandet);
    karte->setObjectName(QStringLiteral("geraet-karte"));
    QVBoxLayout* l = karte->inhalt();
    l->setSpacing(10);

    const QString typ = device.typ.value_or(QStringLiteral("unknown"));
    const QString zuletzt = device.zuletzt.value_or(QString());
    const bool aktiv = _isRecentlyActive(zuletzt);

    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(10);
    auto* icon = new Icon(typIcon(typ), 28, &AppColors::info);
    icon->setObjectName(QStringLiteral("geraet-icon"));
    kopf->addWidget(icon, 0, Qt::AlignVCenter);
    auto* name = new BegrenztesLabel(device.name.value_or(QStringLiteral("Unbekannt")), 2);
    name->setObjectName(QStringLiteral("geraet-name"));
    Typo::anwenden(name, {16, QFont::Bold, &AppColors::textPrimary});
    kopf->addWidget(name, 1);
    kopf->addWidget(_buildBadge(aktiv ? QStringLiteral("Aktiv") : QStringLiteral("Inaktiv"),
                                aktiv ? FarbRolle(&AppColors::success) : FarbRolle(&AppColors::textSecondary),
                                QStringLiteral("geraet-status")),
                    0, Qt::AlignVCenter);
    kopf->addWidget(_buildBadge(typLabel(typ), &AppColors::info, QStringLiteral("geraet-typ")), 0, Qt::AlignVCenter);
    l->addLayout(kopf);
    l->addWidget(new Trennlinie);

    QGridLayout* zeilen = infoRaster();
    _buildInfoRow(zeilen, QStringLiteral("💻"), QStringLiteral("Betriebssystem"),
                  device.system.value_or(QString()));
    if (device.breite && device.hoehe) {
        QString anzeige = QStringLiteral("%1×%2 dp").arg(*device.breite, *device.hoehe);
        if (device.pixelFaktor)
            anzeige += QStringLiteral(" (×%1)").arg(*device.pixelFaktor);
        _buildInfoRow(zeilen, QStringLiteral("📐"), QStringLiteral("Anzeige"), anzeige);
    }
    if (device.schriftSkala)
        _buildInfoRow(zeilen, QStringLiteral("🔠"), QStringLiteral("Schriftgröße"), _schriftText(*device.schriftSkala));
    const QString version = device.version.value_or(QString());
    if (!version.isEmpty())
        _buildInfoRow(zeilen, QStringLiteral("🔄"), QStringLiteral("Client-Version"),
                      QStringLiteral("NORVANA v") + version);
    const QString verbindung = device.verbindung.value_or(QString());
    if (!verbindung.isEmpty())
        _buildInfoRow(zeilen, QStringLiteral("📶"), QStringLiteral("Verbindung"), verbindung);
    _buildInfoRow(zeilen, QStringLiteral("🔑"), QStringLiteral("VPN"),
                  device.vpn ? QStringLiteral("Aktiv") : QStringLiteral("Nicht aktiv"));
    if (device.akku)
        _buildInfoRow(zeilen, QStringLiteral("🔋"), QStringLiteral("Akku"),
                      QStringLiteral("%1% (%2)").arg(*device.akku, device.akkuZustand.value_or(QString())));
    if (device.platteGesamt && device.platteFrei)
        _buildInfoRow(zeilen, QStringLiteral("💾"), QStringLiteral("Speicher"),
                      QStringLiteral("%1 GB frei / %2 GB").arg(*device.platteFrei, *device.platteGesamt));
    const QString platte = device.platteZustand.value_or(QString());
    if (!platte.isEmpty())
        _buildInfoRow(zeilen, QStringLiteral("💿"), QStringLiteral("Festplatte"), platte);
    _buildInfoRow(zeilen, QStringLiteral("🔄"), QStringLiteral("System-Update"),
                  device.aktuell ? QStringLiteral("Auf neuestem Stand")
                                                  : QStringLiteral("Updates verfügbar"));
    if (!zuletzt.isEmpty())
        _buildInfoRow(zeilen, QStringLiteral("🕐"), QStringLiteral("Zuletzt aktiv"), _formatDateTime(zuletzt));
    l->addLayout(zeilen);

    l->addSpacing(4);
    l->addWidget(Typo::textZeile(nullptr, {14, QFont::Bold, &AppColors::textPrimary},
                                 {.text = QStringLiteral("Sicherheit"),
                                  .name = QStringLiteral("geraet-sicherheit"),
                                  .umbruch = false,
                                  .durchlassen = false}));
    auto* sicherheit = new QHBoxLayout;
    sicherheit->setSpacing(8);
    sicherheit->addWidget(_buildSecurityBadge(QStringLiteral("🔒 Verschlüsselung"), device.verschluesselt,
                                              QStringLiteral("sicherheit-verschluesselung")));
    sicherheit->addWidget(_buildSecurityBadge(QStringLiteral("🛡️ Firewall"), device.firewall,
                                              QStringLiteral("sicherheit-firewall")));
    const bool gerootet = device.gerootet;
    sicherheit->addWidget(_buildSecurityBadge(gerootet ? QStringLiteral("⚠️ Gerootet")
                                                       : QStringLiteral("✅ Nicht gerootet"),
                                              !gerootet, QStringLiteral("sicherheit-root")));
    l->addLayout(sicherheit);
    return karte;
}

QWidget* MitgliederDeviceWidget::_buildSessionCard(const Sitzung& session)
{
    auto* karte = new Karte(Karte::Art::umrandet);
    karte->setObjectName(QStringLiteral("sitzung-karte"));
    QVBoxLayout* l = karte->inhalt();
    l->setSpacing(10);

    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(10);
    kopf->addWidget(new Icon(QStringLiteral("phone_android"), 24, &AppColors::info), 0, Qt::AlignVCenter);
    const QString geraet = session.geraet.value_or(QStringLiteral("Unbekannt"));
    auto* name = new BegrenztesLabel(geraet, 2);
    name->setObjectName(QStringLiteral("sitzung-name"));
    Typo::anwenden(name, {16, QFont::Bold, &AppColors::textPrimary});
    kopf->addWidget(name, 1);
    // Without an id the server could not tell which session to end: no button.
    if (const auto id = session.id) {
        auto* abmelden = new Knopf(QStringLiteral("Logout"), Knopf::Art::text, Knopf::Ton::fehler);
        abmelden->setObjectName(QStringLiteral("sitzung-logout"));
        abmelden->setIconName(QStringLiteral("logout"));
        const qint64 sitzung = *id;
        connect(abmelden, &Knopf::clicked, this, [this, sitzung] {
            if (m_onRevokeSession)
                m_onRevokeSession(sitzung);
        });
        kopf->addWidget(abmelden, 0, Qt::AlignVCenter);
    }
    l->addLayout(kopf);
    l->addWidget(new Trennlinie);

    QGridLayout* zeilen = infoRaster();
    const QString ip = session.ip.value_or(QString());
    if (!ip.isEmpty())
        _buildInfoRow(zeilen, QStringLiteral("🌐"), QStringLiteral("IP"), ip);
    const QString angelegt = session.angelegt.value_or(QString());
    if (!angelegt.isEmpty())
        _buildInfoRow(zeilen, QStringLiteral("🔓"), QStringLiteral("Angemeldet"), _formatDateTime(angelegt));
    const QString ablauf = session.ablauf.value_or(QString());
    if (!ablauf.isEmpty())
        _buildInfoRow(zeilen, QStringLiteral("⏰"), QStringLiteral("Läuft ab"), _formatDateTime(ablauf));
    l->addLayout(zeilen);
    return karte;
}

bool MitgliederDeviceWidget::_isRecentlyActive(const QString& text)
{
    const QDateTime zeit = zeitLesen(text);
    if (!zeit.isValid())
        return false;
    // Whole minutes, truncated; a time ahead gives a negative count and counts as active.
    const qint64 minuten = zeit.msecsTo(Uhr::jetzt()) / 60000;
    return minuten < 30;
}

QString MitgliederDeviceWidget::_formatDateTime(const QString& text)
{
    const QDateTime zeit = zeitLesen(text);
    if (!zeit.isValid())
        return text;
    // In the zone the text gives, as it was written.
    return zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString MitgliederDeviceWidget::_schriftText(const QString& textScale)
{
    bool ok = false;
    const double d = textScale.trimmed().toDouble(&ok);
    const std::optional<double> skala = ok ? std::optional<double>(d) : std::nullopt;
    if (!skala || !std::isfinite(*skala))
        return textScale;
    const long prozent = std::lround(*skala * 100);
    if (*skala > 1.15)
        return QStringLiteral("%1 % (vergrößert)").arg(prozent);
    if (*skala >= 0.9)
        return QStringLiteral("%1 %").arg(prozent);
    return QStringLiteral("%1 % (verkleinert)").arg(prozent);
}

} // namespace norvana
