#include "widgets/termine/AlleinFrageKasten.h"

#include "l10n/AppLocalizations.h"
#include "services/telemetry/LaufenLassen.h"
#include "toolkit/Fortschrittsbalken.h"
#include "toolkit/Icon.h"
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
#include "widgets/Tastflaeche.h"
#include "widgets/nachfragen/NachfrageRahmen.h"
#include "widgets/termine/AuswahlZeile.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>

namespace norvana {

namespace {

constexpr int kNotizGrenze = 300;
const QString kSonstiges = QStringLiteral("sonstiges");

// The sheet that asks what happened; only its send buttons give a result.
class AlleinGrundBlatt final : public NachfrageRahmen
{
public:
    explicit AlleinGrundBlatt(Termin termin) : m_termin(std::move(termin))
    {
        setObjectName(QStringLiteral("allein-grund-blatt"));
        QVBoxLayout* l = inhalt();
        m_titel = Typo::textZeile(this, TextStil{19, QFont::Black, &StartFarben::text});
        m_titel->setWordWrap(true);
        l->addWidget(m_titel);
        m_zeile = Typo::textZeile(this, TextStil{14, QFont::Normal, &StartFarben::textMuted});
        m_zeile->setWordWrap(true);
        l->addWidget(m_zeile);
        auto* gruppe = new AuswahlGruppe(this);
        for (const QString& wort : alleinGruende()) {
            auto* z = new AuswahlZeile(QStringLiteral("allein-grund-") + wort, QString(), gruppe);
            QObject::connect(z, &QAbstractButton::clicked, this, [this, wort] {
                m_wort = wort;
                aktualisieren();
            });
            gruppe->layout()->addWidget(z);
            m_zeilen.append(z);
        }
        l->addWidget(gruppe);
        m_notiz = new TextFeld(QString(), this, true);
        m_notiz->setObjectName(QStringLiteral("allein-grund-text"));
        if (QPlainTextEdit* e = m_notiz->mehrzeilig()) {
            const int zeile = e->fontMetrics().lineSpacing();
            e->setMaximumHeight(3 * zeile + 12);
            m_notiz->setBoxHoehe(zeile + 40);
        }
        QObject::connect(m_notiz, &TextFeld::textChanged, this, [this] { notizBegrenzen(); });
        m_notiz->hide();
        l->addWidget(m_notiz);
        m_senden = new Knopf(QString(), Knopf::Art::gefuellt, Knopf::Ton::primaer, this);
        m_senden->setObjectName(QStringLiteral("allein-grund-senden"));
        m_senden->setFixedHeight(48);
        m_senden->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QObject::connect(m_senden, &QAbstractButton::clicked, this, [this] {
            if (!m_wort)
                return;
            AlleinGrundWahl wahl{m_wort, std::nullopt};
            const QString notiz = m_notiz->text().trimmed();
            if (*m_wort == kSonstiges && !notiz.isEmpty())
                wahl.text = notiz;
            Navigator::schliessen(this, QVariant::fromValue(wahl));
        });
        l->addWidget(m_senden);
        m_ohne = new Knopf(QString(), Knopf::Art::umrandet, Knopf::Ton::primaer, this);
        m_ohne->setObjectName(QStringLiteral("allein-ohne-grund"));
        m_ohne->setFixedHeight(48);
        m_ohne->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QObject::connect(m_ohne, &QAbstractButton::clicked, this,
                         [this] { Navigator::schliessen(this, QVariant::fromValue(AlleinGrundWahl{})); });
        l->addWidget(m_ohne);
        aktualisieren();
    }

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
        m_titel->setText(t.alleinGrundTitel());
        m_zeile->setText(m_termin.title + QStringLiteral(" · ")
                         + datumNachSkelett(m_termin.terminDate.date(), t.localeName(), u"MEd") + QStringLiteral(", ")
                         + zeitspanne(m_termin));
        for (int i = 0; i < m_zeilen.size(); ++i) {
            const QString& wort = alleinGruende().at(i);
            m_zeilen[i]->setzen(alleinGrundText(t, wort));
            m_zeilen[i]->setGewaehlt(m_wort == wort);
        }
        const bool notiz = m_wort == kSonstiges;
        if (m_notiz->isVisibleTo(this) != notiz) {
            m_notiz->setVisible(notiz);
            hoeheNeu();
        }
        m_notiz->setLabel(t.alleinFreitext());
        notizBegrenzen();
        m_senden->setText(t.alleinSenden());
        m_senden->setEnabled(m_wort.has_value());
        m_ohne->setText(t.alleinOhneGrund());
    }
    void notizBegrenzen()
    {
        QPlainTextEdit* e = m_notiz->mehrzeilig();
        if (e && e->toPlainText().size() > kNotizGrenze) {
            QTextCursor c = e->textCursor();
            const int pos = std::min(c.position(), kNotizGrenze);
            e->setPlainText(e->toPlainText().left(kNotizGrenze));
            c = e->textCursor();
            c.setPosition(pos);
            e->setTextCursor(c);
        }
        m_notiz->setHilfe(QStringLiteral("%1/%2").arg(m_notiz->text().size()).arg(kNotizGrenze));
    }

    Termin m_termin;
    std::optional<QString> m_wort;
    QLabel* m_titel;
    QLabel* m_zeile;
    QList<AuswahlZeile*> m_zeilen;
    TextFeld* m_notiz;
    Knopf* m_senden;
    Knopf* m_ohne;
};

} // namespace

// ---- result line ----------------------------------------------------------------

AlleinErgebnisZeile::AlleinErgebnisZeile(bool wahrgenommen, QDateTime terminDatum, std::optional<QString> kind,
                                         std::optional<QString> markiertWeg, std::optional<QDateTime> markiertAm,
                                         QWidget* parent)
    : QWidget(parent), m_wahrgenommen(wahrgenommen), m_terminDatum(std::move(terminDatum)), m_kind(std::move(kind)),
      m_weg(std::move(markiertWeg)), m_am(std::move(markiertAm))
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    const FarbRolle farbe = wahrgenommen ? FarbRolle(&StartFarben::okText) : FarbRolle(&StartFarben::textMuted);
    m_icon = new Icon(wahrgenommen ? QStringLiteral("check_circle") : QStringLiteral("cancel"), 18, farbe, this);
    l->addWidget(m_icon, 0, Qt::AlignTop);
    m_text = Typo::textZeile(this, TextStil{13, QFont::Bold, farbe}, "allein-ergebnis-text");
    m_text->setWordWrap(true);
    l->addWidget(m_text, 1);
    aktualisieren();
}

AlleinErgebnisZeile* AlleinErgebnisZeile::von(const Termin& termin, const std::optional<QString>& kind, QWidget* parent)
{
    auto* z = new AlleinErgebnisZeile(termin.feedbackStatus == QLatin1String("wahrgenommen"), termin.terminDate, kind,
                                      termin.markiertWeg, termin.markiertAm, parent);
    z->setObjectName(QStringLiteral("allein-ergebnis-") + termin.schluessel());
    return z;
}

QString AlleinErgebnisZeile::text() const
{
    return m_text->text();
}

void AlleinErgebnisZeile::aktualisieren()
{
    m_text->setText(
        alleinErgebnisText(AppLocalizations::get(this), m_am, m_kind, m_terminDatum, m_wahrgenommen, m_weg));
}

void AlleinErgebnisZeile::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

// ---- question box ---------------------------------------------------------------

AlleinFrageKasten::AlleinFrageKasten(Termin termin, std::optional<QString> kind, std::function<QCoro::Task<>()> fertig,
                                     QWidget* parent)
    : QWidget(parent), m_termin(std::move(termin)), m_kind(std::move(kind)),
      m_steuerung(new AlleinAntwortSteuerung(nullptr, this))
{
    if (fertig)
        m_steuerung->setFertig([fertig = std::move(fertig)](const Termin&) { return fertig(); });
    connect(m_steuerung, &AlleinAntwortSteuerung::beantwortet, this,
            [this](const QString&, AlleinErgebnis e) { alleinMelden(this, e); });
    bauen();
}

AlleinFrageKasten::AlleinFrageKasten(Termin termin, std::optional<QString> kind, AlleinAntwortSteuerung* steuerung,
                                     QWidget* parent)
    : QWidget(parent), m_termin(std::move(termin)), m_kind(std::move(kind)), m_steuerung(steuerung)
{
    bauen();
}

void AlleinFrageKasten::bauen()
{
    const QString k = m_termin.schluessel();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_kasten = new Tastflaeche(Qt::Vertical, this);
    m_kasten->setObjectName(QStringLiteral("allein-frage-kasten-") + k);
    m_kasten->setNurFlaeche(true);
    m_kasten->setFarben(&StartFarben::warnFill, &StartFarben::warnBorder, 1);
    m_kasten->setRadius(12);
    m_kasten->setInnenabstand(14, 12);
    m_kasten->inhalt()->setSpacing(10);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(8);
    kopf->addWidget(new Icon(QStringLiteral("help"), 20, &StartFarben::warnIcon, m_kasten), 0, Qt::AlignTop);
    m_frage = Typo::textZeile(m_kasten, TextStil{15, QFont::Bold, &StartFarben::warnText}, "allein-frage");
    m_frage->setWordWrap(true);
    kopf->addWidget(m_frage, 1);
    m_kasten->inhalt()->addLayout(kopf);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(8);
    m_ja = new Knopf(QString(), Knopf::Art::gefuellt, Knopf::Ton::primaer, m_kasten);
    m_ja->setObjectName(QStringLiteral("allein-ja-") + k);
    m_ja->setIconName(QStringLiteral("check"));
    connect(m_ja, &QAbstractButton::clicked, this, [this] {
        if (m_steuerung)
            m_steuerung->losschicken(m_termin, 1);
    });
    m_nein = new Knopf(QString(), Knopf::Art::umrandet, Knopf::Ton::primaer, m_kasten);
    m_nein->setObjectName(QStringLiteral("allein-nein-") + k);
    m_nein->setIconName(QStringLiteral("close"));
    connect(m_nein, &QAbstractButton::clicked, this, [this] { laufenLassen(_nein()); });
    knoepfe->addWidget(m_ja);
    knoepfe->addWidget(m_nein);
    knoepfe->addStretch(1);
    m_kasten->inhalt()->addLayout(knoepfe);
    m_laedtAbstand = new QWidget(m_kasten);
    m_laedtAbstand->setFixedHeight(0);
    m_kasten->inhalt()->addWidget(m_laedtAbstand);
    m_laedt = new Fortschrittsbalken(m_kasten);
    m_laedt->setObjectName(QStringLiteral("allein-laedt-") + k);
    m_laedt->setUnbestimmt();
    m_kasten->inhalt()->addWidget(m_laedt);
    l->addWidget(m_kasten);
    connect(&alleinNichtFuerMich(), &AlleinNichtFuerMich::geaendert, this, [this](const QString& schluessel) {
        if (schluessel == m_termin.schluessel())
            aktualisieren();
    });
    if (m_steuerung)
        connect(m_steuerung, &AlleinAntwortSteuerung::geaendert, this, [this](const QString& schluessel) {
            if (schluessel == m_termin.schluessel())
                aktualisieren();
        });
    aktualisieren();
}

bool AlleinFrageKasten::beschaeftigt() const
{
    return m_steuerung && m_steuerung->stand(m_termin.schluessel()).beschaeftigt;
}

std::optional<AlleinAntwort> AlleinFrageKasten::antwort() const
{
    if (!m_steuerung)
        return std::nullopt;
    return m_steuerung->stand(m_termin.schluessel()).antwort;
}

void AlleinFrageKasten::terminSetzen(Termin termin)
{
    m_termin = std::move(termin);
    aktualisieren();
}

void AlleinFrageKasten::aktualisieren()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const QString k = m_termin.schluessel();
    const std::optional<AlleinAntwort> a = antwort();
    const bool beschaeftigt = this->beschaeftigt();
    // Focus on a control that goes away stays with the nearest focusable holder of the box.
    const auto fokusHalten = [this] {
        QWidget* f = QApplication::focusWidget();
        if (!f || !m_kasten->isAncestorOf(f))
            return;
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (w->focusPolicy() != Qt::NoFocus) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
    };
    if (a) {
        fokusHalten();
        m_kasten->hide();
        if (!m_zeile) {
            m_zeile = new AlleinErgebnisZeile(a->entschieden == QLatin1String("wahrgenommen"), m_termin.terminDate,
                                              m_kind, a->markiertWeg, a->markiertAm, this);
            m_zeile->setObjectName(QStringLiteral("allein-ergebnis-") + k);
            layout()->addWidget(m_zeile);
            m_zeile->show();
        }
        setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    if (alleinNichtFuerMich().enthaelt(k)) {
        // Nothing, and no room taken.
        fokusHalten();
        m_kasten->hide();
        setMaximumHeight(0);
        return;
    }
    // Disabled buttons would hand the focus on down the window.
    if (beschaeftigt)
        fokusHalten();
    m_kasten->show();
    m_frage->setText(m_kind ? t.alleinFrageKind(*m_kind) : t.alleinFrage());
    m_ja->setText(m_kind ? t.qtJa() : t.alleinJa());
    // Plain words for yes and no; the member's own yes says more.
    m_nein->setText(t.qtNein());
    m_ja->setEnabled(!beschaeftigt);
    m_nein->setEnabled(!beschaeftigt);
    m_laedtAbstand->setFixedHeight(beschaeftigt ? 10 - m_kasten->inhalt()->spacing() : 0);
    m_laedtAbstand->setVisible(beschaeftigt);
    m_laedt->setVisible(beschaeftigt);
}

void AlleinFrageKasten::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

QCoro::Task<> AlleinFrageKasten::_nein()
{
    if (beschaeftigt())
        co_return;
    // Only copies cross the sheet: the box may be rebuilt or gone when it closes.
    QPointer<AlleinAntwortSteuerung> steuerung = m_steuerung;
    const Termin termin = m_termin;
    auto waehlen = alleinGrundWaehlen(this, termin);
    const std::optional<AlleinGrundWahl> wahl = co_await waehlen;
    if (!steuerung || !wahl)
        co_return;
    steuerung->losschicken(termin, 2, wahl->grund, wahl->text);
}

void AlleinFrageKasten::_senden(int antwort, std::optional<QString> grund, std::optional<QString> text)
{
    if (m_steuerung)
        m_steuerung->losschicken(m_termin, antwort, std::move(grund), std::move(text));
}

void alleinMelden(QWidget* kontext, AlleinErgebnis ergebnis)
{
    SnackBarHost* host = kontext ? SnackBarHost::von(kontext) : nullptr;
    if (!host)
        return;
    const AppLocalizations& t = AppLocalizations::get(kontext);
    switch (ergebnis) {
    case AlleinErgebnis::notiert:
        host->zeigen({.text = t.alleinDanke(), .dauerMs = 4000, .hintergrund = &AppColors::successSolid});
        break;
    case AlleinErgebnis::schonEntschieden:
        host->zeigen({.text = t.alleinSchonBeantwortet(), .dauerMs = 4000});
        break;
    case AlleinErgebnis::fehler:
        host->zeigen({.text = t.errorConnection(), .dauerMs = 4000, .hintergrund = &AppColors::errorSolid});
        break;
    case AlleinErgebnis::nichtFuerMich:
    case AlleinErgebnis::abgelaufen:
        break;
    }
}

QCoro::Task<std::optional<AlleinGrundWahl>> alleinGrundWaehlen(QWidget* kontext, Termin termin)
{
    Navigator* nav = Navigator::von(kontext);
    if (!nav)
        co_return std::nullopt;
    Route art = Route::bottomSheet(true, true, QStringLiteral("allein-grund-blatt"));
    art.volleHoehe = true;
    auto blatt = nav->push<AlleinGrundWahl>(new AlleinGrundBlatt(std::move(termin)), art);
    co_return co_await blatt;
}

} // namespace norvana
