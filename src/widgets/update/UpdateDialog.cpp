#include "widgets/update/UpdateDialog.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/Programmfassung.h"
#include "services/update/UpdateService.h"
#include "toolkit/Fortschrittsbalken.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Karte.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Typo.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace norvana {

namespace {

// A scroll area that asks for the whole height of its content; the
// navigator cuts it down to the window, and then it scrolls.
class GanzeHoehe : public QScrollArea
{
public:
    explicit GanzeHoehe(int breite) : m_breite(breite)
    {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
    }
    QSize sizeHint() const override
    {
        const QWidget* w = widget();
        if (!w)
            return QScrollArea::sizeHint();
        // Without a fixed width: the height at the width it has now.
        const int b = m_breite > 0 ? m_breite : (viewport()->width() > 0 ? viewport()->width() : w->sizeHint().width());
        const int h = w->hasHeightForWidth() ? w->heightForWidth(b) : w->sizeHint().height();
        return {m_breite > 0 ? b : w->minimumSizeHint().width(), h};
    }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const bool ergebnis = QScrollArea::eventFilter(o, e);
        // Content that grows (the progress block) makes the dialog grow.
        if (o == widget() && e->type() == QEvent::LayoutRequest)
            updateGeometry();
        return ergebnis;
    }

    void resizeEvent(QResizeEvent* e) override
    {
        QScrollArea::resizeEvent(e);
        if (m_breite <= 0 && e->oldSize().width() != e->size().width())
            updateGeometry();
    }

private:
    int m_breite;
};

} // namespace

UpdateDialog::UpdateDialog(UpdateInfo info, QWidget* parent) : QWidget(parent), m_info(std::move(info))
{
    setObjectName(QStringLiteral("update-dialog"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(24, 24, 24, 24);
    spalte->setSpacing(16);

    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(12);
    kopf->addWidget(new Icon(QStringLiteral("system_update"), 24, &AppColors::accent));
    m_titel = Typo::textZeile(nullptr, {22, QFont::Normal, &AppColors::textPrimary},
                              {.name = QStringLiteral("update-titel"), .durchlassen = false});
    kopf->addWidget(m_titel, 1);
    spalte->addLayout(kopf);

    m_inhalt = new QWidget;
    auto* inhalt = new QVBoxLayout(m_inhalt);
    inhalt->setContentsMargins(0, 0, 0, 0);
    inhalt->setSpacing(8);
    m_neu = Typo::textZeile(nullptr, {16, QFont::Normal, &AppColors::textPrimary},
                            {.name = QStringLiteral("update-neue-version"), .durchlassen = false});
    m_aktuell = Typo::textZeile(nullptr, {14, QFont::Normal, &AppColors::textSecondary},
                                {.name = QStringLiteral("update-aktuelle-version"), .durchlassen = false});
    inhalt->addWidget(m_neu);
    inhalt->addWidget(m_aktuell);

    m_aenderungenTitel = Typo::textZeile(nullptr, {14, QFont::Bold, &AppColors::textPrimary},
                                         {.name = QStringLiteral("update-aenderungen-titel"), .durchlassen = false});
    inhalt->addSpacing(8);
    inhalt->addWidget(m_aenderungenTitel);
    m_aenderungenBox = new Karte(Karte::Art::gefuellt);
    m_aenderungenBox->setObjectName(QStringLiteral("update-aenderungen"));
    m_aenderungenBox->setRadius(8);
    m_aenderungenBox->setInnenabstand(0);
    auto* textRolle = new GanzeHoehe(0);
    textRolle->setMaximumHeight(150);
    m_aenderungen = Typo::textZeile(nullptr, {13, QFont::Normal, &AppColors::textPrimary},
                                    {.name = QStringLiteral("update-aenderungen-text"), .durchlassen = false});
    m_aenderungen->setText(m_info.changelog);
    m_aenderungen->setContentsMargins(12, 12, 12, 12);
    m_aenderungen->setAlignment(Qt::AlignTop | Qt::AlignLeading);
    m_aenderungen->setTextInteractionFlags(Qt::TextSelectableByMouse);
    textRolle->setWidget(m_aenderungen);
    m_aenderungen->setAutoFillBackground(false);
    m_aenderungenBox->inhalt()->addWidget(textRolle);
    inhalt->addWidget(m_aenderungenBox);

    m_fortschrittBlock = new QWidget;
    auto* block = new QVBoxLayout(m_fortschrittBlock);
    block->setContentsMargins(0, 8, 0, 0);
    block->setSpacing(8);
    m_balken = new Fortschrittsbalken;
    m_balken->setObjectName(QStringLiteral("update-fortschritt"));
    m_fortschrittText = Typo::textZeile(nullptr, {14, QFont::Normal, &AppColors::textPrimary},
                                        {.name = QStringLiteral("update-fortschritt-text"), .durchlassen = false});
    m_neustart = Typo::textZeile(nullptr, {12, QFont::Normal, &AppColors::accent, true},
                                 {.name = QStringLiteral("update-neustart"), .durchlassen = false});
    block->addWidget(m_balken);
    block->addWidget(m_fortschrittText);
    block->addWidget(m_neustart);
    inhalt->addWidget(m_fortschrittBlock);

    m_fehlerBox = new Karte(Karte::Art::umrandet);
    m_fehlerBox->setObjectName(QStringLiteral("update-fehler"));
    m_fehlerBox->setFarben(&AppColors::errorBackground, &AppColors::error);
    m_fehlerBox->setRadius(8);
    m_fehlerBox->setInnenabstand(12);
    auto* fehlerZeile = new QHBoxLayout;
    fehlerZeile->setSpacing(8);
    fehlerZeile->addWidget(new Icon(QStringLiteral("error_outline"), 20, &AppColors::error), 0, Qt::AlignTop);
    m_fehlerLabel = Typo::textZeile(nullptr, {14, QFont::Normal, &AppColors::error},
                                    {.name = QStringLiteral("update-fehler-text"), .durchlassen = false});
    fehlerZeile->addWidget(m_fehlerLabel, 1);
    m_fehlerBox->inhalt()->addLayout(fehlerZeile);
    inhalt->addSpacing(8);
    inhalt->addWidget(m_fehlerBox);
    inhalt->addStretch(1);

    auto* rolle = new GanzeHoehe(400);
    rolle->setObjectName(QStringLiteral("update-inhalt"));
    rolle->setWidget(m_inhalt);
    // The scroll area paints its content's background; the dialog's shows through instead.
    m_inhalt->setAutoFillBackground(false);
    spalte->addWidget(rolle, 1);

    auto* aktionen = new QHBoxLayout;
    aktionen->setSpacing(8);
    aktionen->addStretch(1);
    m_spaeter = new Knopf({}, Knopf::Art::text);
    m_spaeter->setObjectName(QStringLiteral("update-spaeter"));
    m_jetzt = new Knopf({}, Knopf::Art::gefuellt);
    m_jetzt->setObjectName(QStringLiteral("update-jetzt"));
    m_jetzt->setIconName(QStringLiteral("download"));
    // The disabled "downloading" button carries a small spinner before its text.
    m_laeuft = new Knopf({}, Knopf::Art::text);
    m_laeuft->setObjectName(QStringLiteral("update-laedt"));
    m_laeuft->setEnabled(false);
    auto* laeuftZeile = new QHBoxLayout(m_laeuft);
    laeuftZeile->setContentsMargins(16, 0, 16, 0);
    laeuftZeile->setSpacing(8);
    laeuftZeile->setSizeConstraint(QLayout::SetMinimumSize);
    auto* ring = new Fortschrittsring(16);
    ring->setStrich(2);
    laeuftZeile->addWidget(ring);
    m_laeuftText = Typo::textZeile(nullptr, TextStil::labelLarge().mitFarbe(&AppColors::textDisabled),
                                   {.name = QStringLiteral("update-laedt-text"), .durchlassen = false});
    m_laeuftText->setWordWrap(false);
    laeuftZeile->addWidget(m_laeuftText);
    aktionen->addWidget(m_spaeter);
    aktionen->addWidget(m_jetzt);
    aktionen->addWidget(m_laeuft);
    spalte->addLayout(aktionen);

    connect(m_spaeter, &Knopf::clicked, this, [this] { Navigator::schliessen(this); });
    connect(m_jetzt, &Knopf::clicked, this, [this] { _downloadAndInstall(); });

    retranslate();
}

QSize UpdateDialog::sizeHint() const
{
    return QWidget::sizeHint().expandedTo(QSize(400 + 48, 0));
}

UpdateDialog* UpdateDialog::zeigen(QWidget* kontext, UpdateInfo info)
{
    // The start-up, periodic and dashboard checks may all find the same
    // update: whichever comes first shows it, the others keep that one.
    static QPointer<UpdateDialog> offen;
    if (offen)
        return offen;
    Navigator* nav = Navigator::von(kontext);
    if (!nav)
        return nullptr;
    const bool schliessbar = !info.forced;
    auto* dialog = new UpdateDialog(std::move(info));
    offen = dialog;
    nav->push(dialog, Route::dialog(schliessbar));
    return dialog;
}

QCoro::Task<> UpdateDialog::checkAndShowUpdateDialog(QPointer<QWidget> kontext)
{
    UpdateService& dienst = Dienste::hole<UpdateService>();
    if (dienst.unattendedRunning())
        co_return;
    auto pruefung = dienst.checkForUpdate();
    const std::optional<UpdateInfo> info = co_await pruefung;
    if (!info)
        co_return;
    if (UpdateService::isAutoUpdateEnabled()) {
        if (kontext)
            updateHinweisZeigen(info->version, kontext);
        auto installieren = dienst.installUnattended(*info);
        const bool erledigt = co_await installieren;
        if (erledigt)
            co_return;
    }
    if (kontext)
        zeigen(kontext, *info);
}

void UpdateDialog::updateHinweisZeigen(const QString& version, QWidget* context)
{
    QWidget* ort = context;
    if (!ort)
        ort = Navigator::global();
    if (!ort)
        return;
    const AppLocalizations* l = AppLocalizations::of(ort);
    if (!l || !SnackBarHost::von(ort))
        return;
    SnackBarHost::zeigen(ort, {.text = l->autoUpdateInstalling(version), .dauerMs = hinweisMs,
                               .schluessel = QStringLiteral("update-hinweis")});
}

QCoro::Task<> UpdateDialog::_downloadAndInstall()
{
    QPointer<UpdateDialog> self(this);
    m_laedt = true;
    m_fortschritt = 0.0;
    m_fehler.reset();
    aktualisieren();

    const QString url = m_info.installerUrl;
    const std::optional<QString> hash = m_info.sha256;
    UpdateService::Fortschritt melden = [self](double anteil) {
        if (self)
            self->setFortschritt(anteil);
    };
    UpdateService& dienst = Dienste::hole<UpdateService>();
    auto laden = dienst.downloadUpdate(url, melden, hash, m_info.groesse);
    const std::optional<QString> pfad = co_await laden;
    if (pfad) {
        auto start = dienst.launchInstaller(*pfad, false);
        const bool uebergeben = co_await start;
        if (uebergeben)
            co_return;
    }
    if (!self)
        co_return;
    m_laedt = false;
    if (const AppLocalizations* l = AppLocalizations::of(this))
        m_fehler = l->downloadFailed();
    else
        m_fehler = QString();
    aktualisieren();
}

void UpdateDialog::setFortschritt(double anteil)
{
    m_fortschritt = anteil;
    aktualisieren();
}

void UpdateDialog::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(e);
}

void UpdateDialog::retranslate()
{
    const AppLocalizations* l = AppLocalizations::of(this);
    if (!l)
        return;
    m_titel->setText(l->updateAvailable());
    m_neu->setText(l->newVersionAvailable(m_info.version));
    m_aktuell->setText(l->currentVersionLabel(Dienste::hole<Programmfassung>().text()));
    m_aenderungenTitel->setText(l->changes());
    m_neustart->setText(l->appWillRestart());
    m_spaeter->setText(l->later());
    m_jetzt->setText(l->updateNow());
    m_laeuftText->setText(l->downloading());
    if (m_fehler && !m_fehler->isEmpty())
        m_fehler = l->downloadFailed();
    aktualisieren();
}

void UpdateDialog::aktualisieren()
{
    const bool mitAenderungen = !m_info.changelog.isEmpty();
    m_aenderungenTitel->setVisible(mitAenderungen);
    m_aenderungenBox->setVisible(mitAenderungen);

    m_fortschrittBlock->setVisible(m_laedt);
    if (m_laedt) {
        m_balken->setWert(std::clamp(m_fortschritt, 0.0, 1.0));
        if (const AppLocalizations* l = AppLocalizations::of(this))
            m_fortschrittText->setText(m_fortschritt >= 1.0
                                           ? l->installationStarting()
                                           : l->downloadProgress(QString::number(std::llround(m_fortschritt * 100))));
    }
    m_fehlerBox->setVisible(m_fehler.has_value());
    m_fehlerLabel->setText(m_fehler.value_or(QString()));

    m_spaeter->setVisible(!m_laedt && !m_info.forced);
    m_jetzt->setVisible(!m_laedt);
    m_laeuft->setVisible(m_laedt);
}

} // namespace norvana
