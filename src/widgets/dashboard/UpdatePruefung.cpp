#include "widgets/dashboard/UpdatePruefung.h"
#include "basis/LoggerService.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/update/UpdateService.h"
#include "toolkit/SnackBarHost.h"
#include "utils/Uhr.h"
#include "widgets/update/UpdateDialog.h"

#include <exception>

namespace norvana {

namespace {
const QString tag = QStringLiteral("UPDATE");
}

UpdatePruefung::UpdatePruefung(QObject* parent) : QObject(parent), m_log(&Dienste::hole<LoggerService>()) {}

void UpdatePruefung::_setzen(std::optional<bool> laeuft, std::optional<bool> verfuegbar)
{
    if (laeuft)
        m_laeuft = *laeuft;
    if (verfuegbar)
        m_verfuegbar = *verfuegbar;
    if (!m_entsorgt)
        emit geaendert();
}

void UpdatePruefung::dispose()
{
    m_entsorgt = true;
}

void UpdatePruefung::fehlerZeigen(const QWidget* kontext)
{
    if (!kontext)
        return;
    const AppLocalizations* l = AppLocalizations::of(kontext);
    SnackBarHost::zeigen(kontext, {.text = l ? l->updateCheckError() : QStringLiteral("Fehler bei der Update-Prüfung"),
                                   .dauerMs = 3000, .icon = QStringLiteral("error_outline"),
                                   .iconFarbe = QColor(Qt::white), .hintergrund = &AppColors::errorSolid,
                                   .textFarbe = QColor(Qt::white), .schluessel = QStringLiteral("update-pruefung-fehler")});
}

QCoro::Task<> UpdatePruefung::pruefen(QPointer<QWidget> kontext, bool silent)
{
    if (m_laeuft)
        co_return;
    QPointer<UpdatePruefung> self(this);
    const AppLocalizations* l = kontext ? AppLocalizations::of(kontext) : nullptr;
    _setzen(true, std::nullopt);
    if (!silent && kontext)
        SnackBarHost::zeigen(kontext,
                             {.text = l ? l->searchingForUpdates() : QStringLiteral("Suche nach Updates..."),
                              .dauerMs = 2000, .icon = QStringLiteral("sync"), .iconFarbe = QColor(Qt::white),
                              .hintergrund = &AppColors::infoSolid, .textFarbe = QColor(Qt::white),
                              .schluessel = QStringLiteral("update-pruefung-sucht")});
    m_log->info(tag, QStringLiteral("Checking for updates..."));
    try {
        UpdateService& dienst = Dienste::hole<UpdateService>();
        auto suche = dienst.checkForUpdate();
        const std::optional<UpdateInfo> info = co_await suche;
        if (!self)
            co_return;
        _setzen(false, std::nullopt);
        if (!info) {
            if (silent)
                co_return;
            if (const std::optional<QString> fehler = dienst.lastError()) {
                m_log->warning(tag, QStringLiteral("Update-Prüfung ohne Antwort: ") + *fehler);
                fehlerZeigen(kontext);
            } else {
                m_log->info(tag, QStringLiteral("No updates available"));
                if (kontext)
                    SnackBarHost::zeigen(kontext, {.text = l ? l->appUpToDate()
                                                             : QStringLiteral("Die App ist auf dem neuesten Stand"),
                                                   .dauerMs = 3000, .icon = QStringLiteral("check_circle"),
                                                   .iconFarbe = QColor(Qt::white),
                                                   .hintergrund = &AppColors::successSolid,
                                                   .textFarbe = QColor(Qt::white),
                                                   .schluessel = QStringLiteral("update-pruefung-aktuell")});
            }
            co_return;
        }
        m_log->info(tag, QStringLiteral("Update available: ") + info->version);
        _setzen(std::nullopt, true);
        // The dialog itself makes sure only one is ever open.
        if (!silent && kontext)
            UpdateDialog::zeigen(kontext, *info);
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        m_log->error(tag, QStringLiteral("Update check failed: ") + QString::fromUtf8(e.what()));
        _setzen(false, std::nullopt);
        if (!silent)
            fehlerZeigen(kontext);
    }
}

QCoro::Task<> UpdatePruefung::einmalAmTag(QPointer<QWidget> kontext)
{
    try {
        Einstellungen& e = Plattform::hole<Einstellungen>();
        const QString zuletzt = letztePruefung.lesen(e);
        const QString heute = Uhr::jetzt().toLocalTime().toString(Qt::ISODate).left(10);
        if (zuletzt == heute)
            co_return;
        // A failing check still counts as today's.
        letztePruefung.schreiben(e, heute);
        if (!kontext)
            co_return;
        auto lauf = pruefen(kontext, true);
        co_await lauf;
    } catch (const std::exception&) {
    }
}

} // namespace norvana
