#include "widgets/account/MitgliedProfileDialog.h"
#include "l10n/AppLocalizations.h"
#include "models/GeraeteAntwort.h"
#include "models/Rueckmeldung.h"
#include "services/Dienste.h"
#include "services/api/ApiKonto.h"
#include "services/api/ApiService.h"
#include "services/api/ServerMeldung.h"
#include "toolkit/FensterFolger.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/Navigator.h"
#include "toolkit/Responsive.h"
#include "toolkit/SnackBarHost.h"
#include "utils/Fehler.h"
#include "widgets/account/MitgliederDeviceWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace norvana {

namespace {

constexpr double maxBreite = 720;
constexpr double maxHoehe = 800;

// A reply that cannot be read counts as a failure.
bool erfolg(const std::optional<GeraeteAntwort>& antwort)
{
    return antwort && antwort->erfolg;
}

} // namespace

MitgliedProfileDialog::MitgliedProfileDialog(QWidget* parent) : QWidget(parent)
{
    new FensterFolger(this);
    setObjectName(QStringLiteral("mitglied-profil"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(8, 8, 8, 8);
    spalte->setSpacing(0);

    auto* kopf = new QHBoxLayout;
    kopf->addStretch(1);
    m_schliessen = new IconKnopf(QStringLiteral("close"));
    m_schliessen->setObjectName(QStringLiteral("profil-schliessen"));
    kopf->addWidget(m_schliessen);
    spalte->addLayout(kopf);

    QPointer<MitgliedProfileDialog> self(this);
    m_geraete = new MitgliederDeviceWidget(_mySessions, _myDevices, _isLoadingSessions, [self](qint64 id) {
        if (self)
            self->_confirmRevokeMySession(id);
    });
    spalte->addWidget(m_geraete, 1);

    connect(m_schliessen, &IconKnopf::clicked, this, [this] { Navigator::schliessen(this); });
    retranslate();
    _loadMySessions();
}

MitgliedProfileDialog* MitgliedProfileDialog::zeigen(QWidget* kontext)
{
    Navigator* nav = Navigator::von(kontext);
    if (!nav)
        return nullptr;
    auto* dialog = new MitgliedProfileDialog;
    Route route = Route::dialog();
    route.maxBreite = int(maxBreite);
    nav->push(dialog, route);
    return dialog;
}

QCoro::Task<> MitgliedProfileDialog::_loadMySessions()
{
    QPointer<MitgliedProfileDialog> self(this);
    const quint64 lauf = ++m_ladeLauf;
    try {
        auto sitzungenHolen = Dienste::hole<ApiService>().konto().meineSitzungen();
        const ApiErgebnis<GeraeteAntwort> geholt = co_await sitzungenHolen;
        const std::optional<GeraeteAntwort>& sitzungen = geholt.wert();
        if (!self || lauf != m_ladeLauf)
            co_return;
        if (erfolg(sitzungen)) {
            // Any failure here only leaves the device list empty.
            std::vector<Geraet> geraete;
            try {
                auto geraeteHolen = Dienste::hole<ApiService>().konto().meineGeraete();
                ApiErgebnis<GeraeteAntwort> geraeteGeholt = co_await geraeteHolen;
                std::optional<GeraeteAntwort> antwort = std::move(geraeteGeholt).wert();
                if (erfolg(antwort))
                    geraete = std::move(antwort->geraete);
            } catch (...) {
            }
            if (!self || lauf != m_ladeLauf)
                co_return;
            _myDevices = std::move(geraete);
            _mySessions = sitzungen->sitzungen;
            _totalSessions = sitzungen->sitzungenGesamt;
        }
    } catch (...) {
        if (!self || lauf != m_ladeLauf)
            co_return;
    }
    _isLoadingSessions = false;
    aktualisieren();
}

QCoro::Task<> MitgliedProfileDialog::_confirmRevokeMySession(qint64 sessionId)
{
    QPointer<MitgliedProfileDialog> self(this);
    Navigator* nav = Navigator::von(this);
    const AppLocalizations* l = AppLocalizations::of(this);
    if (!nav || !l)
        co_return;

    auto* frage = new MaterialDialog(l->confirmLogoutDevice(), l->confirmLogoutMessage());
    frage->setObjectName(QStringLiteral("sitzung-abmelden-frage"));
    frage->setIconName(QStringLiteral("warning"), &AppColors::warning);
    frage->addAktion(l->cancel(), Knopf::Art::text, false)->setObjectName(QStringLiteral("sitzung-abmelden-nein"));
    Knopf* ja = frage->addAktion(l->logout(), Knopf::Art::text, true);
    ja->setObjectName(QStringLiteral("sitzung-abmelden-ja"));
    ja->setTon(Knopf::Ton::fehler);
    auto antwort = nav->push<bool>(frage, Route::dialog());
    const std::optional<bool> bestaetigt = co_await antwort;
    if (!self || !bestaetigt.value_or(false))
        co_return;

    bool beantwortet = false;
    std::optional<Rueckmeldung> rueckmeldung;
    QString fehler;
    try {
        auto beenden = Dienste::hole<ApiService>().konto().sitzungBeenden(sessionId);
        const ApiErgebnis<Rueckmeldung> beendet = co_await beenden;
        rueckmeldung = beendet.wert();
        beantwortet = true;
    } catch (...) {
        fehler = fehlerText(std::current_exception());
    }
    if (!self)
        co_return;
    l = AppLocalizations::of(this);
    if (!l)
        co_return;

    SnackBar bar;
    bar.dauerMs = 4000;
    bar.textFarbe = &AppColors::onSolid;
    bar.schluessel = QStringLiteral("sitzung-abmelden-meldung");
    const bool neuLaden = rueckmeldung && rueckmeldung->erfolg;
    if (!beantwortet) {
        bar.text = l->connectionError(serverMeldungZeigen(fehler, QStringLiteral("SESSIONS")));
        bar.hintergrund = &AppColors::errorSolid;
    } else if (neuLaden) {
        bar.text = l->deviceLoggedOut();
        bar.hintergrund = &AppColors::successSolid;
    } else {
        const std::optional<QString> meldung = rueckmeldung ? rueckmeldung->meldung : std::nullopt;
        bar.text = l->error(serverMeldungZeigen(meldung.value_or(l->unknownValue()), QStringLiteral("SESSIONS")));
        bar.hintergrund = &AppColors::errorSolid;
    }
    SnackBarHost::zeigen(this, std::move(bar));
    if (neuLaden)
        _loadMySessions();
}

void MitgliedProfileDialog::aktualisieren()
{
    m_geraete->setzen(_mySessions, _myDevices, _isLoadingSessions);
}

void MitgliedProfileDialog::retranslate()
{
    if (const AppLocalizations* l = AppLocalizations::of(this))
        m_schliessen->setToolTip(l->close());
}

QSize MitgliedProfileDialog::sizeHint() const
{
    return Responsive::dialogSize(this, maxHoehe, maxBreite).toSize();
}

void MitgliedProfileDialog::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(e);
}

} // namespace norvana
