#include "screens/wizard/WizardFormSeite.h"

#include "l10n/AppLocalizations.h"
#include "services/wizard/WizardSteuerung.h"
#include "toolkit/Karte.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/TextFeld.h"
#include "toolkit/Typo.h"
#include "widgets/wizard/WizardFormTeile.h"
#include "widgets/wizard/WizardStepShell.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace norvana {

WizardFormSeite::WizardFormSeite(const QString& key, const QString& titel, const QString& prompt, Aktion onBack,
                                 QWidget* parent)
    : QWidget(parent)
{
    setObjectName(key);
    auto* karte = new Karte(Karte::Art::erhoben);
    karte->setObjectName(key + QStringLiteral("-formular"));
    karte->setRadius(16);
    m_formular = karte->inhalt();
    m_formular->setSpacing(14);
    m_shell = new WizardStepShell(
        titel, prompt, karte, std::move(onBack),
        [this] {
            auto t = _submit();
            Q_UNUSED(t);
        },
        this);
    auto* l0 = new QVBoxLayout(this);
    l0->setContentsMargins(0, 0, 0, 0);
    l0->addWidget(m_shell);
}

WizardFormSeite::~WizardFormSeite()
{
    // A focused field lets go while the page is whole: its focus-out must not reach a half-gone field.
    if (QWidget* fokus = QApplication::focusWidget(); fokus && isAncestorOf(fokus))
        fokus->clearFocus();
}

TextFeld* WizardFormSeite::textFeld(const QString& key, const QString& label, const QString& hilfe, int max,
                                    const QString& wert)
{
    auto* f = new TextFeld(label, m_formular->parentWidget());
    f->setObjectName(key);
    f->setHilfe(hilfe);
    f->zeile()->setMaxLength(max);
    f->setText(wert.left(max));
    auto* zaehler = new QLabel(f);
    zaehler->setObjectName(key + QStringLiteral("-zaehler"));
    Typo::anwenden(zaehler, TextStil::bodySmall().mitFarbe(&AppColors::textSecondary));
    const auto zaehlen = [zaehler, f, max] {
        zaehler->setText(QStringLiteral("%1/%2").arg(f->text().size()).arg(max));
        // While empty the label sits in the box, where the counter would cover it.
        zaehler->setVisible(!f->text().isEmpty());
    };
    zaehlen();
    connect(f, &TextFeld::textChanged, zaehler, zaehlen);
    f->setSuffix(zaehler);
    m_formular->addWidget(f);
    return f;
}

QWidget* WizardFormSeite::ueberschrift(const QString& text)
{
    QLabel* l = Typo::textZeile(m_formular->parentWidget(), {15, QFont::DemiBold, &AppColors::textPrimary});
    l->setText(text);
    m_formular->addWidget(l);
    return l;
}

QList<WizardWahlZeile*> WizardFormSeite::wahlZeilen(const QString& prefix,
                                                    const QList<QPair<QString, QString>>& werteUndLabels,
                                                    const std::optional<QString>& gewaehlt,
                                                    std::function<void(const QString&)> waehlen)
{
    auto zeilen = std::make_shared<QList<WizardWahlZeile*>>();
    for (const auto& [wert, label] : werteUndLabels) {
        auto* z = new WizardWahlZeile(wert, label, m_formular->parentWidget());
        z->setObjectName(prefix + QLatin1Char('-') + wert);
        z->setGewaehlt(gewaehlt == wert);
        m_formular->addWidget(z);
        zeilen->append(z);
    }
    for (WizardWahlZeile* z : *zeilen) {
        connect(z, &QAbstractButton::clicked, this, [zeilen, z, waehlen] {
            for (WizardWahlZeile* andere : *zeilen)
                andere->setGewaehlt(andere == z);
            if (waehlen)
                waehlen(z->wert());
        });
    }
    return *zeilen;
}

void WizardFormSeite::fehlerZeigen(const QString& text, const QString& feld)
{
    // A choice without a line of its own under it: the bar says which one.
    QString meldung = text;
    if (QString name = feld.trimmed(); !name.isEmpty()) {
        while (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        meldung = name.trimmed() + QStringLiteral(": ") + text;
    }
    SnackBarHost::zeigen(this, {.text = meldung,
                                .dauerMs = 4000,
                                .hintergrund = &AppColors::errorSolid,
                                .ueber = m_shell ? m_shell->fussleiste() : nullptr});
}

void WizardFormSeite::setBusy(bool busy)
{
    m_busy = busy;
    m_shell->setBusy(busy);
}

QCoro::Task<bool> WizardFormSeite::speichern(WizardSchrittDaten daten)
{
    QPointer<WizardFormSeite> self(this);
    setBusy(true);
    WizardGespeichert antwort;
    if (m_steuerung) {
        auto sichern = m_steuerung->saveStep(std::move(daten));
        antwort = co_await sichern;
    }
    if (!self)
        co_return false;
    setBusy(false);
    if (!antwort.ok)
        fehlerZeigen(antwort.grund.value_or(AppLocalizations::get(this).wizardErrSaveFailed()));
    co_return antwort.ok;
}

} // namespace norvana
