#include "widgets/calls/Sonderberechtigung.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/calls/AnrufVordergrund.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/NrvKlingel.h"
#include "services/platform/Plattform.h"
#include "toolkit/Icon.h"
#include "toolkit/ListenEintrag.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Typo.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

namespace norvana {

std::optional<Sonderberechtigung> Sonderberechtigung::_klingel(const AppLocalizations* l)
{
    if (!l)
        return std::nullopt;
    Sonderberechtigung b;
    b.symbol = QStringLiteral("ring_volume");
    b.titel = l->klingelTitel();
    b.zweck = l->klingelZweck();
    b.hinweis = l->klingelAndroidHinweis();
    b.ohneErlaubnis = l->klingelOhneErlaubnis();
    b.vonHand = l->klingelVonHand();
    b.zeilenText = l->klingelNurAndroid();
    b.erlaubt = [] { return Plattform::hole<NrvKlingel>().erlaubt(); };
    b.anfordern = [] { return Plattform::hole<NrvKlingel>().einstellungOeffnen(); };
    return b;
}

std::optional<Sonderberechtigung> Sonderberechtigung::_anruffenster(const AppLocalizations* l)
{
    if (!l)
        return std::nullopt;
    Sonderberechtigung b;
    b.symbol = QStringLiteral("picture_in_picture");
    b.titel = l->anruffensterTitel();
    b.zweck = l->anruffensterZweck();
    b.hinweis = l->anruffensterAndroidHinweis();
    b.ohneErlaubnis = l->anruffensterOhneErlaubnis();
    b.vonHand = l->anruffensterVonHand();
    b.zeilenText = l->anruffensterNurAndroid();
    b.erlaubt = [] { return AnrufVordergrund::systemfensterErlaubt(); };
    b.anfordern = [] { return AnrufVordergrund::systemfensterEinstellung(); };
    return b;
}

SonderberechtigungZeile::SonderberechtigungZeile(std::optional<Sonderberechtigung> berechtigung, QWidget* parent)
    : QWidget(parent), m_berechtigung(std::move(berechtigung))
{
    auto* lage = new QVBoxLayout(this);
    lage->setContentsMargins(0, 0, 0, 0);
    if (!m_berechtigung) {
        setFixedSize(0, 0);
        hide();
        return;
    }
    setObjectName(QStringLiteral("sonderberechtigung-") + m_berechtigung->symbol);
    m_eintrag = new ListenEintrag(m_berechtigung->titel, m_berechtigung->zeilenText, this);
    m_eintrag->setFuehrend(new Icon(m_berechtigung->symbol, 20, &AppColors::textSecondary));
    m_eintrag->setKlickbar(false);
    lage->addWidget(m_eintrag);
    connect(&Dienste::hole<AppLebenszyklus>(), &AppLebenszyklus::zustandGeaendert, this,
            &SonderberechtigungZeile::_lebenszyklus);
    auto t = _lesen();
    Q_UNUSED(t);
}

void SonderberechtigungZeile::_lebenszyklus(AppLebenszustand zustand)
{
    if (zustand != AppLebenszustand::resumed)
        return;
    auto t = _lesen();
    Q_UNUSED(t);
}

QCoro::Task<> SonderberechtigungZeile::_lesen()
{
    if (!m_berechtigung || !m_berechtigung->erlaubt)
        co_return;
    QPointer<SonderberechtigungZeile> self(this);
    ++m_gelesen;
    auto frage = m_berechtigung->erlaubt();
    const bool erteilt = co_await frage;
    if (!self)
        co_return;
    m_erteilt = erteilt;
    update();
}

KlingelErlaubnis::KlingelErlaubnis(QWidget* parent)
    : SonderberechtigungZeile(Sonderberechtigung::_klingel(AppLocalizations::of()), parent)
{
}

AnruffensterErlaubnis::AnruffensterErlaubnis(QWidget* parent)
    : SonderberechtigungZeile(Sonderberechtigung::_anruffenster(AppLocalizations::of()), parent)
{
}

QCoro::Task<> sonderberechtigungHinweis(QWidget* kontext, Sonderberechtigung b)
{
    const AppLocalizations* l = AppLocalizations::of(kontext);
    Navigator* n = Navigator::von(kontext);
    if (!l || !n)
        co_return;
    QPointer<QWidget> ort(kontext);
    auto* dialog = new MaterialDialog(b.titel);
    dialog->setObjectName(QStringLiteral("sonderberechtigung-dialog"));
    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(12);
    for (const auto& [text, groesse] : {std::pair{b.zweck, 13.0}, {b.hinweis, 13.0}, {b.ohneErlaubnis, 12.0}}) {
        QLabel* zeile = Typo::textZeile(inhalt, {groesse, QFont::Normal, &AppColors::textSecondary});
        zeile->setWordWrap(true);
        zeile->setText(text);
        spalte->addWidget(zeile);
    }
    dialog->setInhalt(inhalt);
    dialog->addAktion(l->later(), Knopf::Art::text, false)->setObjectName(QStringLiteral("sonderberechtigung-spaeter"));
    dialog->addAktion(l->fernwartungErlauben(), Knopf::Art::gefuellt, true)
        ->setObjectName(QStringLiteral("sonderberechtigung-erlauben"));
    auto frage = n->push<bool>(dialog, Route::dialog());
    const std::optional<bool> antwort = co_await frage;
    if (!antwort.value_or(false) || !b.anfordern)
        co_return;
    auto anfordern = b.anfordern();
    const bool geoeffnet = co_await anfordern;
    if (geoeffnet || !ort)
        co_return;
    SnackBarHost::zeigen(ort, {.text = b.vonHand, .dauerMs = 4000, .schluessel = QStringLiteral("sonderberechtigung-von-hand")});
}

QCoro::Task<> anruffensterHinweisZeigen(QWidget* kontext)
{
    std::optional<Sonderberechtigung> b = Sonderberechtigung::_anruffenster(AppLocalizations::of(kontext));
    if (!b)
        co_return;
    auto hinweis = sonderberechtigungHinweis(kontext, std::move(*b));
    co_await hinweis;
}

void mikrofonGesperrtZeigen(QWidget* kontext)
{
    const AppLocalizations* l = AppLocalizations::of(kontext);
    SnackBarHost* host = SnackBarHost::von(kontext);
    if (!l || !host)
        return;
    SnackBar bar;
    bar.text = l->callErrorMicPermissionDenied();
    bar.dauerMs = 15000;
    bar.icon = QStringLiteral("mic_off");
    bar.iconFarbe = QColor(Qt::white);
    bar.bleibt = false;
    bar.schluessel = QStringLiteral("mikrofon-gesperrt");
    // In place of the shown bar, ahead of any that wait.
    host->vorziehen(std::move(bar));
}

} // namespace norvana
