#include "widgets/wizard/WizardStufenBlatt.h"

#include "l10n/AppLocalizations.h"
#include "services/wizard/WizardFinalSteuerung.h"
#include "toolkit/Animation.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "widgets/Tastflaeche.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace norvana {

namespace {

QString blattName(int n, const char* teil)
{
    return QStringLiteral("antrag-stufe-%1%2").arg(n).arg(QLatin1String(teil));
}

// A pill in colour c: icon and label on a faint tint of it.
QWidget* blattAbzeichen(QWidget* eltern, const QString& icon, const QColor& c, const QString& text, const QString& name)
{
    auto* f = new Tastflaeche(Qt::Horizontal, eltern);
    f->setObjectName(name);
    f->setNurFlaeche(true);
    f->setFarben(StilBlatt::mitAlpha(c, 0.16), StilBlatt::mitAlpha(c, 0.55), 1);
    f->setRadius(12);
    f->setInnenabstand(10, 4);
    f->inhalt()->setSpacing(6);
    f->inhalt()->addWidget(new Icon(icon, 16, c, f));
    QLabel* l = Typo::textZeile(f, {12, QFont::DemiBold, c}, {.text = text, .name = name + QStringLiteral("-text")});
    l->setWordWrap(false);
    f->inhalt()->addWidget(l);
    f->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return f;
}

// The row's chevron: half a turn (200 ms) between collapsed and expanded.
class StufenPfeil : public QWidget
{
public:
    StufenPfeil(double von, double nach, QColor farbe, QWidget* parent)
        : QWidget(parent), m_winkel(nach), m_farbe(std::move(farbe))
    {
        setFixedSize(22, 22);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setProperty("winkel", nach);
        if (von != nach && Animation::aktiv()) {
            m_winkel = von;
            QPointer<StufenPfeil> self(this);
            Animation::starten(this, 200, QEasingCurve::InOutCubic, [self, von, nach](double t) {
                if (!self)
                    return;
                self->m_winkel = von + (nach - von) * t;
                self->update();
            });
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF mitte = QRectF(rect()).center();
        p.translate(mitte);
        p.rotate(m_winkel);
        p.translate(-mitte);
        MaterialIcons::malen(p, QRectF(rect()), QStringLiteral("expand_more"), m_farbe, layoutDirection());
    }

private:
    double m_winkel;
    QColor m_farbe;
};

} // namespace

WizardStufenBlatt::WizardStufenBlatt(WizardFinalSteuerung& state, std::function<void(int)> korrigieren, QWidget* parent)
    : QScrollArea(parent), m_state(state), m_korrigieren(std::move(korrigieren))
{
    setObjectName(QStringLiteral("antrag-stufen-blatt"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    aufbauen();
}

QSize WizardStufenBlatt::sizeHint() const
{
    // As tall as the rows: the sheet grows up to its limit, then this scrolls.
    const QWidget* w = widget();
    const int breite = std::max(320, width());
    const int h = w ? (w->hasHeightForWidth() ? w->heightForWidth(breite) : w->sizeHint().height()) : 0;
    return {640, h};
}

void WizardStufenBlatt::aufbauen()
{
    const int stand = verticalScrollBar()->value();
    if (QWidget* alt = takeWidget()) {
        // The old rows may hold the button whose click led here.
        alt->hide();
        alt->deleteLater();
    }
    const AppLocalizations& l = AppLocalizations::get(this);
    const AppColors& c = AppColorsX::colors(this);
    auto* innen = new QWidget;
    innen->setAutoFillBackground(false);
    auto* spalte = new QVBoxLayout(innen);
    spalte->setContentsMargins(20, 4, 20, 24);
    spalte->setSpacing(10);
    spalte->addWidget(
        Typo::textZeile(innen, {20, QFont::Bold, c.textPrimary},
                        {.text = l.wizardFinalStufeSheetTitle(), .name = QStringLiteral("antrag-blatt-titel")}));
    spalte->addWidget(
        Typo::textZeile(innen, {13, QFont::Normal, c.textSecondary}, {.text = l.wizardFinalStufeSheetHint()}));
    spalte->addSpacing(4);
    for (int n = 1; n <= WizardFinalSteuerung::stufenAnzahl; ++n)
        spalte->addWidget(zeile(n));
    spalte->addStretch(1);
    m_nachTippen = false;
    setWidget(innen);
    innen->setAutoFillBackground(false);
    verticalScrollBar()->setValue(stand);
    updateGeometry();
}

QWidget* WizardStufenBlatt::zeile(int n)
{
    const AppLocalizations& l = AppLocalizations::get(this);
    const AppColors& c = AppColorsX::colors(this);
    const WizardFinalSteuerung::Zustand& z = m_state.zustand();
    const WizardStufeStatus* s = m_state.stufe(n);
    const QString status = s ? s->status : QStringLiteral("offen");
    const bool abgelehnt = status == QLatin1String("abgelehnt");
    const bool offen = z.expandedStufe == n;

    auto* reihe = new Tastflaeche(Qt::Vertical);
    reihe->setObjectName(blattName(n, ""));
    reihe->setProperty("abgelehnt", abgelehnt);
    reihe->setProperty("offen", offen);
    if (abgelehnt)
        reihe->setFarben(c.errorBackground, c.errorBorder, 1.5);
    else
        reihe->setFarben(c.surfaceVariant, c.border, 1);
    reihe->setRadius(14);
    reihe->setInnenabstand(14, 12);
    reihe->inhalt()->setSpacing(8);
    connect(reihe, &QAbstractButton::clicked, this, [this, n] {
        m_vorher = m_state.zustand().expandedStufe;
        m_nachTippen = true;
        m_state.umschalten(n);
        // After the click has returned: the row goes with the old content.
        QTimer::singleShot(0, this, [this] { aufbauen(); });
    });

    // Number, title, chevron.
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(10);
    auto* nummer = new Tastflaeche(Qt::Horizontal, reihe);
    nummer->setNurFlaeche(true);
    nummer->setFarben(c.primary);
    nummer->setRadius(13);
    nummer->setFixedSize(26, 26);
    nummer->setInnenabstand(0, 0);
    QLabel* ziffer = Typo::textZeile(nummer, {13, QFont::Bold, c.onSolid}, {.text = QString::number(n)});
    ziffer->setAlignment(Qt::AlignCenter);
    nummer->inhalt()->addWidget(ziffer, 1);
    kopf->addWidget(nummer, 0, Qt::AlignTop);
    kopf->addWidget(Typo::textZeile(reihe, {15, QFont::Bold, c.textPrimary},
                                    {.text = WizardFinalSteuerung::_stufeTitle(n, l), .name = blattName(n, "-titel")}),
                    1);
    const bool warOffen = m_nachTippen ? m_vorher == n : offen;
    auto* pfeil = new StufenPfeil(warOffen ? 180 : 0, offen ? 180 : 0, c.textSecondary, reihe);
    pfeil->setObjectName(blattName(n, "-pfeil"));
    kopf->addWidget(pfeil, 0, Qt::AlignTop);
    reihe->inhalt()->addLayout(kopf);

    // Dates (plain text, as the server sends them).
    if (s && s->geprueftAm)
        reihe->inhalt()->addWidget(Typo::textZeile(reihe, {12, QFont::Normal, c.textSecondary},
                                                   {.text = l.wizardFinalStufeReviewedAt() + QLatin1Char(' ')
                                                            + WizardFinalSteuerung::_fmtDateTime(*s->geprueftAm),
                                                    .name = blattName(n, "-datum")}));
    else if (s && s->ausgefuelltAm)
        reihe->inhalt()->addWidget(Typo::textZeile(reihe, {12, QFont::Normal, c.textSecondary},
                                                   {.text = l.wizardFinalStufeFilledAt() + QLatin1Char(' ')
                                                            + WizardFinalSteuerung::_fmtDateTime(*s->ausgefuelltAm),
                                                    .name = blattName(n, "-datum")}));
    if (s && status == QLatin1String("geprueft") && s->geprueftVonFunktion)
        reihe->inhalt()->addWidget(Typo::textZeile(
            reihe, {12, QFont::Normal, c.textSecondary},
            {.text = l.wizardFinalStufeReviewedBy(*s->geprueftVonFunktion), .name = blattName(n, "-von")}));

    // Badge and the two approval dots.
    auto* mitte = new QHBoxLayout;
    mitte->setSpacing(10);
    QString icon = QStringLiteral("remove_circle_outline");
    QColor farbe = c.textSecondary;
    QString text = l.wizardFinalStufeStatusSkipped();
    if (status == QLatin1String("geprueft")) {
        icon = QStringLiteral("check_circle");
        farbe = c.success;
        text = l.wizardFinalStufeStatusApproved();
    } else if (status == QLatin1String("ausgefuellt")) {
        icon = QStringLiteral("hourglass_top");
        farbe = c.warning;
        text = l.wizardFinalStufeStatusPending();
    } else if (abgelehnt) {
        icon = QStringLiteral("cancel");
        farbe = c.error;
        text = l.wizardFinalStufeStatusRejected();
    }
    mitte->addWidget(blattAbzeichen(reihe, icon, farbe, text, blattName(n, "-status")));
    for (int i = 0; i < 2; ++i) {
        Icon* punkt = nullptr;
        if (s && i < s->approvals.size()) {
            const bool nein = s->approvals[i].isRejection();
            punkt = new Icon(nein ? QStringLiteral("cancel") : QStringLiteral("check_circle"), 18,
                             nein ? c.error : c.success, reihe);
        } else {
            punkt = new Icon(QStringLiteral("radio_button_unchecked"), 18, c.textHint, reihe);
        }
        punkt->setObjectName(blattName(n, i == 0 ? "-punkt-1" : "-punkt-2"));
        mitte->addWidget(punkt);
    }
    mitte->addStretch(1);
    reihe->inhalt()->addLayout(mitte);

    // A rejected row: the board's reason and, for stages 1 to 5, the correction.
    if (abgelehnt) {
        if (s && s->notiz && !s->notiz->isEmpty()) {
            auto* box = new Tastflaeche(Qt::Vertical, reihe);
            box->setObjectName(blattName(n, "-notiz"));
            box->setNurFlaeche(true);
            box->setFarben(StilBlatt::mitAlpha(c.errorBackground, 0.6), c.errorBorder, 1);
            box->setRadius(10);
            box->setInnenabstand(12, 10);
            box->inhalt()->setSpacing(6);
            box->inhalt()->addWidget(
                Typo::textZeile(box, {12, QFont::Bold, c.error}, {.text = l.wizardFinalStufeRejectionReason()}));
            const QList<WizardFinalSteuerung::NotizZeile> teile = WizardFinalSteuerung::_parseNotiz(*s->notiz);
            const bool mitLabels =
                std::any_of(teile.begin(), teile.end(),
                            [](const WizardFinalSteuerung::NotizZeile& t) { return !t.label.isEmpty(); });
            if (mitLabels) {
                int i = 0;
                for (const WizardFinalSteuerung::NotizZeile& t : teile) {
                    auto* r = new QHBoxLayout;
                    r->setSpacing(6);
                    r->addWidget(new Icon(QStringLiteral("close"), 16, c.error, box), 0, Qt::AlignTop);
                    const QString name = blattName(n, "-notiz-") + QString::number(++i);
                    if (!t.label.isEmpty()) {
                        QLabel* lab = Typo::textZeile(
                            box, {13, QFont::Bold, c.error},
                            {.text = t.label + QStringLiteral(":"), .name = name + QStringLiteral("-label")});
                        lab->setWordWrap(false);
                        r->addWidget(lab, 0, Qt::AlignTop);
                    }
                    r->addWidget(Typo::textZeile(box, {13, QFont::Normal, c.error}, {.text = t.grund, .name = name}),
                                 1);
                    box->inhalt()->addLayout(r);
                }
            } else {
                box->inhalt()->addWidget(Typo::textZeile(box, {13, QFont::Normal, c.error},
                                                         {.text = *s->notiz, .name = blattName(n, "-notiz-text")}));
            }
            reihe->inhalt()->addWidget(box);
        }
        if (n >= 1 && n <= 5) {
            auto* knopf = new Knopf(l.wizardFinalStufeCorrectNow(), Knopf::Art::umrandet, Knopf::Ton::fehler, reihe);
            knopf->setObjectName(blattName(n, "-korrigieren"));
            knopf->setIconName(QStringLiteral("edit"));
            knopf->setEnabled(!z.correcting);
            connect(knopf, &QAbstractButton::clicked, this, [this, n] {
                if (m_korrigieren)
                    m_korrigieren(n);
            });
            reihe->inhalt()->addWidget(knopf, 0, Qt::AlignRight);
        }
    }

    if (offen) {
        // The data entered.
        auto* vorschau = new QWidget(reihe);
        vorschau->setObjectName(blattName(n, "-vorschau"));
        auto* v = new QVBoxLayout(vorschau);
        v->setContentsMargins(0, 4, 0, 0);
        v->setSpacing(6);
        const QList<WizardFinalSteuerung::VorschauEintrag> eintraege = m_state._previewEntriesFor(n, l);
        if (eintraege.isEmpty()) {
            v->addWidget(
                Typo::textZeile(vorschau, {13, QFont::Normal, c.textSecondary, true},
                                {.text = l.wizardFinalStufeNoDataYet(), .name = blattName(n, "-keine-daten")}));
        }
        int i = 0;
        for (const WizardFinalSteuerung::VorschauEintrag& e : eintraege) {
            auto* r = new QHBoxLayout;
            r->setSpacing(8);
            QLabel* lab = Typo::textZeile(vorschau, {12, QFont::Normal, c.textSecondary}, {.text = e.label});
            lab->setFixedWidth(120);
            r->addWidget(lab, 0, Qt::AlignTop);
            const QString name = blattName(n, "-wert-") + QString::number(++i);
            if (e.wert.isEmpty())
                r->addWidget(Typo::textZeile(vorschau, {13, QFont::Normal, c.textHint},
                                             {.text = QStringLiteral("—"), .name = name}),
                             1);
            else
                r->addWidget(
                    Typo::textZeile(vorschau, {13, QFont::Medium, c.textPrimary}, {.text = e.wert, .name = name}), 1);
            v->addLayout(r);
        }
        reihe->inhalt()->addWidget(vorschau);

        // The board's decisions.
        if (s && !s->approvals.isEmpty()) {
            auto* box = new Tastflaeche(Qt::Vertical, reihe);
            box->setObjectName(blattName(n, "-bestaetigungen"));
            box->setNurFlaeche(true);
            box->setFarben(c.surface, c.borderSubtle, 1);
            box->setRadius(10);
            box->setInnenabstand(12, 10);
            box->inhalt()->setSpacing(6);
            int ja = 0;
            bool nein = false;
            for (const WizardStufeApproval& a : s->approvals) {
                ja += a.isApproval() ? 1 : 0;
                nein = nein || a.isRejection();
            }
            box->inhalt()->addWidget(Typo::textZeile(
                box, {12, QFont::Bold, c.textPrimary},
                {.text = l.wizardFinalApprovalsHeader(ja), .name = blattName(n, "-bestaetigungen-titel")}));
            const auto linie = [&](const WizardStufeApproval& a, bool abgelehntLinie, const QString& name) {
                auto* r = new QHBoxLayout;
                r->setSpacing(8);
                r->addWidget(new Icon(abgelehntLinie ? QStringLiteral("cancel") : QStringLiteral("check_circle"), 18,
                                      abgelehntLinie ? c.error : c.success, box),
                             0, Qt::AlignTop);
                auto* texte = new QVBoxLayout;
                texte->setSpacing(2);
                auto* oben = new QHBoxLayout;
                oben->setSpacing(8);
                QLabel* wer =
                    Typo::textZeile(box, {13, QFont::Bold, c.textPrimary}, {.text = a.approverFunktion, .name = name});
                wer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
                oben->addWidget(wer, 0);
                if (abgelehntLinie) {
                    auto* tag = new Tastflaeche(Qt::Horizontal, box);
                    tag->setNurFlaeche(true);
                    tag->setFarben(c.errorSolid);
                    tag->setRadius(4);
                    tag->setInnenabstand(6, 1);
                    QLabel* t = Typo::textZeile(
                        tag, {10, QFont::Bold, c.onSolid},
                        {.text = l.wizardFinalApprovalRejected(), .name = name + QStringLiteral("-abgelehnt")});
                    t->setWordWrap(false);
                    tag->inhalt()->addWidget(t);
                    tag->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
                    oben->addWidget(tag, 0, Qt::AlignVCenter);
                }
                oben->addStretch(1);
                texte->addLayout(oben);
                if (a.approvedAt)
                    texte->addWidget(Typo::textZeile(box, {11, QFont::Normal, c.textSecondary},
                                                     {.text = WizardFinalSteuerung::_fmtDateTime(*a.approvedAt),
                                                      .name = name + QStringLiteral("-zeit")}));
                r->addLayout(texte, 1);
                box->inhalt()->addLayout(r);
            };
            int i = 0;
            for (const WizardStufeApproval& a : s->approvals)
                if (a.isApproval())
                    linie(a, false, blattName(n, "-zustimmung-") + QString::number(++i));
            if (ja < 2 && !nein) {
                auto* r = new QHBoxLayout;
                r->setSpacing(8);
                r->addWidget(new Icon(QStringLiteral("schedule"), 18, c.textHint, box));
                r->addWidget(
                    Typo::textZeile(box, {13, QFont::Normal, c.textSecondary},
                                    {.text = l.wizardFinalApprovalAwaiting(), .name = blattName(n, "-wartet")}),
                    1);
                box->inhalt()->addLayout(r);
            }
            i = 0;
            for (const WizardStufeApproval& a : s->approvals)
                if (a.isRejection())
                    linie(a, true, blattName(n, "-ablehnung-") + QString::number(++i));
            reihe->inhalt()->addWidget(box);
        }
    }
    return reihe;
}

} // namespace norvana
