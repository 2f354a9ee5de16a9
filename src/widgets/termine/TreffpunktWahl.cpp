#include "widgets/termine/TreffpunktWahl.h"

#include "l10n/AppLocalizations.h"
#include "services/termine/TreffpunktSteuerung.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Route.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/TextFeld.h"
#include "toolkit/Typo.h"
#include "utils/AppColors.h"
#include "utils/Kalendertage.h"
#include "utils/StartFarben.h"
#include "services/termine/TerminTeile.h"
#include "widgets/nachfragen/NachfrageRahmen.h"
#include "widgets/termine/AuswahlZeile.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace norvana {

namespace {

constexpr int kWoGenauGrenze = 160;

const char* const kTreffpunktIcons[] = {"place", "home", "train", "directions_bus", "storefront"};

// The sheet of the five meeting kinds and the note; only the send button gives a result.
class TreffpunktBlatt final : public NachfrageRahmen
{
public:
    explicit TreffpunktBlatt(Termin termin) : m_termin(std::move(termin)), m_nummer(m_termin.treffpunktNummer())
    {
        setObjectName(QStringLiteral("treffpunkt-blatt"));
        QVBoxLayout* l = inhalt();
        m_frage = Typo::textZeile(this, TextStil{19, QFont::Black, &StartFarben::text});
        m_frage->setWordWrap(true);
        l->addWidget(m_frage);
        m_zeile = Typo::textZeile(this, TextStil{14, QFont::Normal, &StartFarben::textMuted});
        m_zeile->setWordWrap(true);
        l->addWidget(m_zeile);
        auto* gruppe = new AuswahlGruppe(this);
        for (int n = 1; n <= 5; ++n) {
            auto* z = new AuswahlZeile(QStringLiteral("treffpunkt-option-%1").arg(n),
                                       QString::fromLatin1(kTreffpunktIcons[n - 1]), gruppe);
            QObject::connect(z, &QAbstractButton::clicked, this, [this, n] {
                m_nummer = n;
                aktualisieren();
            });
            gruppe->layout()->addWidget(z);
            m_zeilen.append(z);
        }
        l->addWidget(gruppe);
        m_text = new TextFeld(QString(), this);
        m_text->setObjectName(QStringLiteral("treffpunkt-text"));
        m_text->zeile()->setMaxLength(kWoGenauGrenze);
        m_text->setText(m_termin.treffpunktAntwortText.value_or(QString()));
        QObject::connect(m_text, &TextFeld::textChanged, this, [this] { zaehlerSetzen(); });
        l->addWidget(m_text);
        m_senden = new Knopf(QString(), Knopf::Art::gefuellt, Knopf::Ton::primaer, this);
        m_senden->setObjectName(QStringLiteral("treffpunkt-senden"));
        m_senden->setFixedHeight(48);
        m_senden->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QObject::connect(m_senden, &QAbstractButton::clicked, this, [this] {
            if (!m_nummer)
                return;
            Navigator::schliessen(this,
                                  QVariant::fromValue(TreffpunktWahlErgebnis{*m_nummer, m_text->text().trimmed()}));
        });
        l->addWidget(m_senden);
        aktualisieren();
    }
    // A sheet dismissed while the note has the focus: the editor's focus-out
    // signal would reach the field after the field's own part is gone.
    ~TreffpunktBlatt() override { m_text->zeile()->disconnect(m_text); }

protected:
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::LanguageChange)
            aktualisieren();
        NachfrageRahmen::changeEvent(e);
    }

private:
    void aktualisieren()
    {
        const AppLocalizations& t = AppLocalizations::get(this);
        m_frage->setText(t.treffpunktFrage());
        m_zeile->setText(m_termin.title + QStringLiteral(" · ") + zeitspanne(m_termin));
        for (int n = 1; n <= 5; ++n) {
            QString hinweis;
            if (n == 2)
                hinweis = t.treffpunktAbholungHinweis();
            else if (n == 5)
                hinweis = grossAnfang(t.treffpunktOption5Beispiel());
            AuswahlZeile* z = m_zeilen[n - 1];
            z->setzen(QString::number(n) + QStringLiteral(" \u2013 ") + grossAnfang(treffpunktOption(t, n)), hinweis);
            z->setGewaehlt(m_nummer == n);
        }
        m_text->setLabel(t.treffpunktWoGenau());
        m_text->setHinweis(t.treffpunktWoGenauHinweis());
        zaehlerSetzen();
        m_senden->setText(t.submit());
        m_senden->setEnabled(m_nummer.has_value());
    }
    void zaehlerSetzen() { m_text->setHilfe(QStringLiteral("%1/%2").arg(m_text->text().size()).arg(kWoGenauGrenze)); }

    Termin m_termin;
    std::optional<int> m_nummer;
    QLabel* m_frage;
    QLabel* m_zeile;
    QList<AuswahlZeile*> m_zeilen;
    TextFeld* m_text;
    Knopf* m_senden;
};

} // namespace

QCoro::Task<> treffpunktWaehlen(QWidget* kontext, Termin termin, TreffpunktSteuerung* steuerung,
                                std::function<void()> neuLaden)
{
    Navigator* nav = Navigator::von(kontext);
    if (!nav || !steuerung)
        co_return;
    // Taken now: the snack bars go where the member chose, whatever closes meanwhile.
    QPointer<SnackBarHost> host(nav->snackBars());
    QPointer<TreffpunktSteuerung> z(steuerung);
    Route art = Route::bottomSheet(true, true, QStringLiteral("treffpunkt-blatt"));
    art.volleHoehe = true;
    auto blatt = nav->push<TreffpunktWahlErgebnis>(new TreffpunktBlatt(termin), art);
    const std::optional<TreffpunktWahlErgebnis> wahl = co_await blatt;
    if (!wahl || !z)
        co_return;
    // The answer is the controller's; its outcome is told where the member chose.
    z->losschicken(std::move(termin), wahl->nummer, wahl->text,
                   [host, neuLaden = std::move(neuLaden)](const TreffpunktErgebnis& e) {
                       if (e.laeuftSchon)
                           return;
                       if (host) {
                           // The catalogue in force when the bar shows (a language switch may replace it meanwhile).
                           const AppLocalizations& t = AppLocalizations::get(host.data());
                           host->zeigen({.text = e.antwort.ok ? t.treffpunktNotiert() : t.error(e.antwort.meldung),
                                         .dauerMs = 4000,
                                         .hintergrund = e.antwort.ok ? FarbRolle(&AppColors::successSolid)
                                                                     : FarbRolle(&AppColors::errorSolid)});
                       }
                       if (e.antwort.ok && neuLaden)
                           neuLaden();
                   });
}

} // namespace norvana
