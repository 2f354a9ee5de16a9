#include "widgets/vollmacht/KkVollmachtAblehnenDialog.h"

#include "l10n/AppLocalizations.h"
#include "services/vollmacht/KkVollmachtAblehnung.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/TextFeld.h"
#include "toolkit/Trennlinie.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "widgets/nachfragen/NachfrageRahmen.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>

namespace norvana {

namespace {

// A click on a reason's text ticks its box.
class KkabTextKlick : public QObject
{
public:
    KkabTextKlick(QCheckBox* kaestchen, QObject* parent) : QObject(parent), m_kaestchen(kaestchen) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && m_kaestchen && m_kaestchen->isEnabled()
            && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            m_kaestchen->click();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QPointer<QCheckBox> m_kaestchen;
};

} // namespace

KkVollmachtAblehnenDialog::KkVollmachtAblehnenDialog(KkVollmachtDienst dienst, KkVollmachtAnfrage anfrage,
                                                     QWidget* parent)
    : QWidget(parent), m_a(std::move(anfrage)), m_zustand(dienst.ablehnung(m_a.id, this))
{
    setObjectName(QStringLiteral("kkva-ablehnen-dialog"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);

    // The normal view: the title stays above the scrolling part.
    m_normal = new QWidget(this);
    auto* normal = new QVBoxLayout(m_normal);
    normal->setContentsMargins(0, 0, 0, 0);
    normal->setSpacing(0);
    auto* kopf = new QHBoxLayout;
    kopf->setContentsMargins(24, 22, 24, 4);
    m_titel = Typo::textZeile(m_normal, TextStil{20, QFont::Bold, &AppColors::textPrimary});
    kopf->addWidget(m_titel);
    normal->addLayout(kopf);
    m_liste = new NachfrageRahmen(m_normal);
    m_liste->setObjectName(QStringLiteral("kkva-ablehnen-liste"));
    normal->addWidget(m_liste, 1);
    QVBoxLayout* l = m_liste->inhalt();
    l->setContentsMargins(24, 12, 24, 20);
    m_text = Typo::textZeile(m_liste, TextStil{15, QFont::Normal, &AppColors::textPrimary});
    l->addWidget(m_text);
    m_vorstand = Typo::textZeile(m_liste, TextStil{14, QFont::Normal, &AppColors::textSecondary});
    l->addWidget(m_vorstand);
    m_frage = Typo::textZeile(m_liste, TextStil{15, QFont::Bold, &AppColors::textPrimary});
    l->addWidget(m_frage);
    for (const QString& code : kkAblehnenGruende()) {
        auto* reihe = new QHBoxLayout;
        reihe->setSpacing(10);
        auto* kaestchen = new QCheckBox(m_liste);
        kaestchen->setObjectName(QStringLiteral("kkva-grund-") + code);
        kaestchen->setCursor(Qt::PointingHandCursor);
        auto* text = Typo::textZeile(m_liste, TextStil{14, QFont::Normal, &AppColors::textPrimary});
        text->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        text->setCursor(Qt::PointingHandCursor);
        text->installEventFilter(new KkabTextKlick(kaestchen, text));
        reihe->addWidget(kaestchen, 0, Qt::AlignTop);
        reihe->addWidget(text, 1);
        l->addLayout(reihe);
        m_kaestchen.insert(code, kaestchen);
        m_grundTexte.insert(code, text);
        connect(kaestchen, &QCheckBox::toggled, this, [this, code](bool an) { m_zustand->setzeGrund(code, an); });
    }
    m_freitext = new TextFeld(QString(), m_liste, true);
    m_freitext->setObjectName(QStringLiteral("kkva-ablehnen-grund"));
    // Two to four visible lines.
    if (QPlainTextEdit* e = m_freitext->mehrzeilig()) {
        const int zeile = e->fontMetrics().lineSpacing();
        e->setMaximumHeight(4 * zeile + 12);
        m_freitext->setBoxHoehe(2 * zeile + 40);
    }
    connect(m_freitext, &TextFeld::textChanged, this, [this] { freitextBegrenzen(); });
    l->addWidget(m_freitext);
    l->addWidget(new Trennlinie(Qt::Horizontal, m_liste));
    m_folge = Typo::textZeile(m_liste, TextStil{14, QFont::Normal, &AppColors::textSecondary}, "kkva-ablehnen-folge");
    l->addWidget(m_folge);
    m_fehler = Typo::textZeile(m_liste, TextStil{14, QFont::Medium, &AppColors::error}, "kkva-ablehnen-fehler");
    l->addWidget(m_fehler);
    m_ja = new Knopf(QString(), Knopf::Art::gefuellt, Knopf::Ton::fehler, m_liste);
    m_ja->setObjectName(QStringLiteral("kkva-ablehnen-bestaetigen"));
    m_ja->setFixedHeight(52);
    auto* jaInhalt = new QHBoxLayout(m_ja);
    jaInhalt->setContentsMargins(0, 0, 0, 0);
    auto* ring = new Fortschrittsring(20, m_ja);
    ring->setStrich(2);
    ring->setFarbe(FarbRolle(&AppColors::onSolid));
    m_jaRing = ring;
    jaInhalt->addWidget(ring, 0, Qt::AlignCenter);
    connect(m_ja, &QAbstractButton::clicked, this, [this] {
        auto t = _ablehnen();
        Q_UNUSED(t)
    });
    l->addWidget(m_ja);
    m_nein = new Knopf(QString(), Knopf::Art::text, Knopf::Ton::primaer, m_liste);
    m_nein->setObjectName(QStringLiteral("kkva-ablehnen-abbrechen"));
    m_nein->setFixedHeight(48);
    connect(m_nein, &QAbstractButton::clicked, this, [this] {
        if (!m_zustand->sendet())
            Navigator::schliessen(this);
    });
    l->addWidget(m_nein);
    aussen->addWidget(m_normal);

    // The too-late view replaces everything.
    m_spaet = new QWidget(this);
    auto* spaet = new QVBoxLayout(m_spaet);
    spaet->setContentsMargins(24, 24, 24, 20);
    spaet->setSpacing(16);
    spaet->addWidget(new Icon(QStringLiteral("info"), 40, FarbRolle(&AppColors::info), m_spaet), 0, Qt::AlignHCenter);
    m_spaetText =
        Typo::textZeile(m_spaet, TextStil{15, QFont::Normal, &AppColors::textPrimary}, "kkva-ablehnen-zu-spaet");
    m_spaetText->setAlignment(Qt::AlignCenter);
    spaet->addWidget(m_spaetText);
    m_ok = new Knopf(QString(), Knopf::Art::gefuellt, Knopf::Ton::primaer, m_spaet);
    m_ok->setObjectName(QStringLiteral("kkva-ablehnen-ok"));
    m_ok->setFixedHeight(48);
    connect(m_ok, &QAbstractButton::clicked, this,
            [this] { Navigator::schliessen(this, QVariant::fromValue(KkAblehnenErgebnis::zuSpaet)); });
    spaet->addWidget(m_ok);
    aussen->addWidget(m_spaet);

    connect(m_zustand, &KkVollmachtAblehnung::geaendert, this, [this] { aktualisieren(); });
    aktualisieren();
}

int KkVollmachtAblehnenDialog::heightForWidth(int breite) const
{
    return layout()->totalHeightForWidth(breite);
}

QSize KkVollmachtAblehnenDialog::sizeHint() const
{
    return {kBreite, heightForWidth(kBreite)};
}

void KkVollmachtAblehnenDialog::freitextBegrenzen()
{
    QPlainTextEdit* e = m_freitext->mehrzeilig();
    if (e && e->toPlainText().size() > KkVollmachtAblehnung::maxFreitext) {
        QTextCursor c = e->textCursor();
        const int pos = std::min<int>(c.position(), KkVollmachtAblehnung::maxFreitext);
        e->setPlainText(e->toPlainText().left(KkVollmachtAblehnung::maxFreitext));
        c = e->textCursor();
        c.setPosition(pos);
        e->setTextCursor(c);
    }
    m_freitext->setHilfe(QStringLiteral("%1/%2").arg(m_freitext->text().size()).arg(KkVollmachtAblehnung::maxFreitext));
}

void KkVollmachtAblehnenDialog::aktualisieren()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const QString kasse = m_a.kasseText(t);
    const bool sendet = m_zustand->sendet();
    const bool spaet = m_zustand->zuSpaet();
    m_titel->setText(t.kkVaAblehnenTitel());
    m_text->setText(t.kkVaAblehnenText(kasse));
    m_vorstand->setText(t.kkVaAblehnenVorstand());
    m_frage->setText(t.kkVaGruendeFrage());
    for (auto it = m_kaestchen.cbegin(); it != m_kaestchen.cend(); ++it) {
        QSignalBlocker still(it.value());
        it.value()->setChecked(m_zustand->angekreuzt(it.key()));
        it.value()->setEnabled(!sendet);
        m_grundTexte[it.key()]->setText(kkGrundText(it.key(), t));
        // The box is read by its reason, which stands beside it.
        it.value()->setAccessibleName(kkGrundText(it.key(), t));
        m_grundTexte[it.key()]->setEnabled(!sendet);
    }
    m_freitext->setLabel(t.kkVaGrundAnderer());
    m_freitext->setEnabled(!sendet);
    freitextBegrenzen();
    m_folge->setText(t.kkVaAblehnenFolge(kasse));
    m_fehler->setText(t.kkVaFehler());
    m_fehler->setVisible(m_zustand->fehler());
    m_ja->setText(sendet ? QString() : t.kkVaAblehnenJa());
    m_ja->setEnabled(!sendet);
    m_jaRing->setVisible(sendet);
    m_nein->setText(t.kkVaAblehnenNein());
    m_nein->setEnabled(!sendet);
    m_spaetText->setText(t.kkVaAblehnenZuSpaet());
    m_ok->setText(t.close());
    m_normal->setVisible(!spaet);
    m_spaet->setVisible(spaet);
    m_liste->hoeheNeu();
    updateGeometry();
}

void KkVollmachtAblehnenDialog::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
    QWidget::changeEvent(e);
}

QCoro::Task<> KkVollmachtAblehnenDialog::_ablehnen()
{
    QPointer<KkVollmachtAblehnenDialog> self(this);
    auto senden = m_zustand->senden(m_freitext->text());
    const std::optional<KkAblehnenErgebnis> ergebnis = co_await senden;
    if (!self)
        co_return;
    if (ergebnis)
        Navigator::schliessen(this, QVariant::fromValue(*ergebnis));
}

QCoro::Task<std::optional<KkAblehnenErgebnis>>
KkVollmachtAblehnenDialog::zeigen(QWidget* kontext, KkVollmachtDienst dienst, KkVollmachtAnfrage anfrage)
{
    // Taken before the dialog opens: the caller's screen may close right after.
    QPointer<SnackBarHost> host(SnackBarHost::von(kontext));
    Navigator* nav = Navigator::von(kontext);
    if (!nav)
        co_return std::nullopt;
    const QString abgelehntText = AppLocalizations::get(kontext).kkVaAbgelehnt();
    Route route = Route::dialog(false);
    route.maxBreite = kBreite;
    auto dialog = nav->push<KkAblehnenErgebnis>(new KkVollmachtAblehnenDialog(dienst, std::move(anfrage)), route);
    const std::optional<KkAblehnenErgebnis> ergebnis = co_await dialog;
    if (ergebnis == KkAblehnenErgebnis::abgelehnt && host) {
        host->aktuelleEntfernen();
        host->zeigen({.text = abgelehntText, .dauerMs = 4000, .schluessel = QStringLiteral("kkva-abgelehnt-hinweis")});
    }
    co_return ergebnis;
}

} // namespace norvana
