#include "widgets/telemetry/DiagnosticConsentDialog.h"
#include "toolkit/Fokusring.h"
#include "basis/LoggerService.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/telemetry/DiagnosticService.h"
#include "services/update/UpdateService.h"
#include "toolkit/Animation.h"
#include "toolkit/Animationen.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/StartFarben.h"
#include "widgets/welcome/KelmoAvatar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace norvana {

namespace {

constexpr double kRadius = 28;
constexpr int kBreite = 560;

// Our own catalogue texts with a line height of zeilenhoehe times the font
// size (QLabel knows line heights only in rich text, and there relative to
// the font's own line height).
void zeilenText(QLabel* l, const QString& text, double zeilenhoehe)
{
    const QFont f = l->font();
    const double natuerlich = QFontMetricsF(f).height();
    const double soll = zeilenhoehe * (f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * 4 / 3);
    const int prozent = natuerlich > 0 ? qRound(100 * soll / natuerlich) : 100;
    l->setText(QStringLiteral("<div style=\"line-height:%1%;\">%2</div>").arg(prozent).arg(text.toHtmlEscaped()));
}

QLabel* textZeile(const TextStil& stil)
{
    QLabel* l = Typo::textZeile(nullptr, stil, {.format = Qt::RichText, .durchlassen = false});
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

// The centred drag bar at the top (the sheet itself cannot be dragged away).
class Griff final : public QWidget
{
public:
    Griff()
    {
        setFixedHeight(4);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(StartFarben::von(this).line);
        p.drawRoundedRect(QRectF((width() - 40) / 2.0, 0, 40, 4), 2, 2);
    }
};

// One answer: a full-width stadium with a centred icon and text, filled,
// outlined or text only. Drawn here because the answers are larger and
// rounder than the toolkit's buttons.
class AntwortKnopf final : public Knopf
{
public:
    AntwortKnopf(Knopf::Art art, QString icon) : Knopf(QString(), art), m_icon(std::move(icon))
    {
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAttribute(Qt::WA_Hover);
    }

    void setSymbol(const QString& icon)
    {
        m_icon = icon;
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF fm(schrift());
        const double zeile = std::max(fm.height(), m_icon.isEmpty() ? 0.0 : 20.0);
        const double breite = 2 * 18 + (m_icon.isEmpty() ? 0 : 20 + 8) + fm.horizontalAdvance(text());
        return {int(std::ceil(breite)), int(std::ceil(zeile + 2 * innenOben()))};
    }
    QSize minimumSizeHint() const override { return {80, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const StartFarben& f = StartFarben::von(this);
        QColor grund = Qt::transparent;
        QColor vorne = f.accentText;
        if (art() == Art::gefuellt) {
            grund = f.accent;
            vorne = f.onAccent;
        }
        if (!isEnabled()) {
            grund.setAlphaF(grund.alphaF() * 0.5f);
            vorne.setAlphaF(0.5f);
        }

        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect());
        const double radius = r.height() / 2;
        p.setPen(Qt::NoPen);
        if (grund.alpha() > 0) {
            p.setBrush(grund);
            p.drawRoundedRect(r, radius, radius);
        }
        const double schicht = isDown() ? 0.14 : (underMouse() && isEnabled() ? 0.08 : 0);
        if (schicht > 0) {
            QColor c = vorne;
            c.setAlphaF(float(schicht));
            p.setBrush(c);
            p.drawRoundedRect(r, radius, radius);
        }
        if (art() == Art::umrandet) {
            QColor rand = f.accent;
            rand.setAlphaF(isEnabled() ? 0.9f : 0.4f);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(rand, 1.5));
            p.drawRoundedRect(r.adjusted(0.75, 0.75, -0.75, -0.75), radius - 0.75, radius - 0.75);
        }
        Fokusring::malenWennSichtbar(p, r, radius, this);

        // Icon (20, then 8 apart) and text, centred together.
        const QFont font = schrift();
        const QFontMetricsF fm(font);
        const double symbol = m_icon.isEmpty() ? 0 : 20 + 8;
        const double platz = std::max(0.0, r.width() - 2 * 18 - symbol);
        const QString zeile = fm.elidedText(text(), Qt::ElideRight, platz);
        const double breite = symbol + fm.horizontalAdvance(zeile);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        double x = r.center().x() - breite / 2;
        const double mitte = r.center().y();
        if (!m_icon.isEmpty()) {
            const double ix = rtl ? x + breite - 20 : x;
            MaterialIcons::malen(p, QRectF(ix, mitte - 10, 20, 20), m_icon, vorne, layoutDirection());
            if (!rtl)
                x += symbol;
        }
        p.setFont(font);
        p.setPen(vorne);
        p.drawText(QRectF(x, r.top(), breite - symbol + 1, r.height()), Qt::AlignVCenter | Qt::AlignLeft, zeile);
    }

private:
    double innenOben() const { return art() == Art::text ? 10 : 14; }
    QFont schrift() const { return Typo::schrift({art() == Art::text ? 15.0 : 15.5, QFont::DemiBold}); }

    QString m_icon;
};

// One information box: a tint of its colour, a thin border of it, round corners.
class InfoKasten final : public QWidget
{
public:
    explicit InfoKasten(QColor AppColors::*farbe) : m_farbe(farbe) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor c = AppColorsX::colors(this).*m_farbe;
        QColor grund = c;
        grund.setAlphaF(0.06f);
        QColor rand = c;
        rand.setAlphaF(0.20f);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(rand, 1));
        p.setBrush(grund);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }

private:
    QColor AppColors::*m_farbe;
};

} // namespace

DiagnosticConsentDialog::DiagnosticConsentDialog(QWidget* parent)
    : QWidget(parent),
      m_rolle(new QScrollArea(this)),
      m_inhalt(new QWidget),
      m_avatar(new KelmoAvatar(56)),
      m_gruss(textZeile({18, QFont::Bold, &StartFarben::heading})),
      m_unterschrift(new QLabel(QStringLiteral("— Kelmo"))),
      m_frage(textZeile({16, QFont::Normal, &StartFarben::text})),
      m_ja(new AntwortKnopf(Knopf::Art::gefuellt, QStringLiteral("check_circle"))),
      m_nein(new AntwortKnopf(Knopf::Art::umrandet, QString())),
      m_mehr(new AntwortKnopf(Knopf::Art::text, QStringLiteral("help_outline"))),
      m_details(new QWidget)
{
    setObjectName(QStringLiteral("diagnose-zustimmung"));
    m_ja->setObjectName(QStringLiteral("diagnose-ja"));
    m_nein->setObjectName(QStringLiteral("diagnose-nein"));
    m_mehr->setObjectName(QStringLiteral("diagnose-mehr"));
    m_details->setObjectName(QStringLiteral("diagnose-details"));
    m_inhalt->setObjectName(QStringLiteral("diagnose-inhalt"));

    // No layout of its own: the navigator's sheet asks this widget (not a
    // layout) how high it wants to be for a width.
    m_rolle->setFrameShape(QFrame::NoFrame);
    m_rolle->setWidgetResizable(true);
    m_rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolle->setWidget(m_inhalt);
    m_inhalt->setAutoFillBackground(false);

    auto* spalte = new QVBoxLayout(m_inhalt);
    spalte->setContentsMargins(22, 12, 22, 22);
    spalte->setSpacing(0);

    spalte->addWidget(new Griff);
    spalte->addSpacing(18);

    // The persona asks.
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(14);
    reihe->addWidget(m_avatar, 0, Qt::AlignVCenter);
    auto* kopf = new QVBoxLayout;
    kopf->setSpacing(2);
    kopf->addWidget(m_gruss);
    m_unterschrift->setTextFormat(Qt::PlainText);
    Typo::anwenden(m_unterschrift, {12.5, QFont::Normal, &StartFarben::textMuted, true});
    kopf->addWidget(m_unterschrift);
    reihe->addLayout(kopf, 1);
    spalte->addLayout(reihe);
    spalte->addSpacing(14);
    spalte->addWidget(m_frage);

    spalte->addSpacing(18);
    spalte->addWidget(m_ja);
    spalte->addSpacing(10);
    spalte->addWidget(m_nein);
    spalte->addSpacing(6);
    spalte->addWidget(m_mehr);

    // What is sent, what never is, how.
    auto* details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 14, 0, 0);
    details->setSpacing(12);
    const struct
    {
        QColor AppColors::*farbe;
        const char* icon;
        int zeilen;
    } kaesten[] = {{&AppColors::success, "check_circle", 11}, {&AppColors::error, "cancel", 7}, {&AppColors::info, "info", 3}};
    for (const auto& k : kaesten) {
        auto* kasten = new InfoKasten(k.farbe);
        auto* innen = new QVBoxLayout(kasten);
        innen->setContentsMargins(12, 12, 12, 12);
        innen->setSpacing(4);
        Abschnitt abschnitt;
        abschnitt.kopf = textZeile({13, QFont::DemiBold, k.farbe});
        innen->addWidget(abschnitt.kopf);
        innen->addSpacing(4);
        for (int i = 0; i < k.zeilen; ++i) {
            auto* zeile = new QHBoxLayout;
            zeile->setSpacing(8);
            zeile->addWidget(new Icon(QString::fromLatin1(k.icon), 16, k.farbe), 0, Qt::AlignTop);
            QLabel* text = textZeile({12.5, QFont::Normal, &StartFarben::text});
            zeile->addWidget(text, 1);
            innen->addLayout(zeile);
            abschnitt.zeilen << text;
        }
        details->addWidget(kasten);
        m_abschnitte << abschnitt;
    }
    spalte->addWidget(m_details);
    m_details->hide();
    spalte->addStretch(1);

    connect(m_ja, &QAbstractButton::clicked, this, [this] { antworten(true); });
    connect(m_nein, &QAbstractButton::clicked, this, [this] { antworten(false); });
    connect(m_mehr, &QAbstractButton::clicked, this, [this] { setDetailsGezeigt(!m_detailsGezeigt); });

    retranslate();
}

void DiagnosticConsentDialog::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_eingeblendet) {
        m_eingeblendet = true;
        einblenden();
    }
}

void DiagnosticConsentDialog::einblenden()
{
    if (!Animation::aktiv())
        return;
    // Each part is hidden from the first frame on until its turn comes.
    m_avatar->setAuftritt(0, 0.8);
    QPointer<KelmoAvatar> avatar(m_avatar);
    Animation::starten(
        m_avatar, 300, QEasingCurve::OutCubic,
        [avatar](double t) {
            if (avatar)
                avatar->setAuftritt(t, 0.8 + 0.2 * t);
        },
        [avatar] {
            if (avatar)
                avatar->setAuftritt(1, 1);
        });
    Animationen::hochgleiten(m_ja, 0.2, 300, 200);
    Animationen::hochgleiten(m_nein, 0.2, 300, 300);
    Animationen::einblenden(m_mehr, 300, 400);
}

void DiagnosticConsentDialog::setDetailsGezeigt(bool gezeigt)
{
    if (gezeigt == m_detailsGezeigt)
        return;
    m_detailsGezeigt = gezeigt;
    static_cast<AntwortKnopf*>(m_mehr)->setSymbol(gezeigt ? QStringLiteral("expand_less")
                                                           : QStringLiteral("help_outline"));
    if (gezeigt) {
        m_details->show();
        Animationen::einblenden(m_details, 300);
    } else {
        Animationen::ausblenden(m_details, 300);
    }
    updateGeometry();
}

void DiagnosticConsentDialog::antworten(bool yes)
{
    if (m_beantwortet)
        return;
    m_beantwortet = true;
    m_ja->setEnabled(false);
    m_nein->setEnabled(false);
    Navigator::schliessen(this, yes);
}


int DiagnosticConsentDialog::hoechstens() const
{
    const QWidget* bezug = Navigator::von(this);
    if (!bezug)
        bezug = window();
    return bezug && bezug != this ? int(bezug->height() * 0.9) : QWIDGETSIZE_MAX;
}

int DiagnosticConsentDialog::heightForWidth(int breite) const
{
    const int inhalt = m_inhalt->heightForWidth(breite);
    return std::min(inhalt > 0 ? inhalt : m_inhalt->sizeHint().height(), hoechstens());
}

QSize DiagnosticConsentDialog::sizeHint() const
{
    return {kBreite, heightForWidth(kBreite)};
}

QSize DiagnosticConsentDialog::minimumSizeHint() const
{
    return {280, std::min(160, hoechstens())};
}

void DiagnosticConsentDialog::paintEvent(QPaintEvent*)
{
    // Only the top corners are round; the sheet stands on the window's bottom edge.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    QPainterPath pfad;
    pfad.setFillRule(Qt::WindingFill);
    pfad.addRoundedRect(r, kRadius, kRadius);
    pfad.addRect(r.adjusted(0, kRadius, 0, 0));
    const StartFarben& f = StartFarben::von(this);
    p.setPen(Qt::NoPen);
    p.setBrush(f.raised);
    p.drawPath(pfad.simplified());
    // A hairline along the rounded edge keeps the sheet apart from a dark barrier.
    QPainterPath kante;
    kante.moveTo(r.left() + 0.5, r.bottom());
    kante.lineTo(r.left() + 0.5, r.top() + kRadius);
    kante.arcTo(QRectF(r.left() + 0.5, r.top() + 0.5, 2 * kRadius, 2 * kRadius), 180, -90);
    kante.lineTo(r.right() - 0.5 - kRadius, r.top() + 0.5);
    kante.arcTo(QRectF(r.right() - 0.5 - 2 * kRadius, r.top() + 0.5, 2 * kRadius, 2 * kRadius), 90, -90);
    kante.lineTo(r.right() - 0.5, r.bottom());
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(f.cardBorder, 1));
    p.drawPath(kante);
}

void DiagnosticConsentDialog::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_rolle->setGeometry(rect());
}

void DiagnosticConsentDialog::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        retranslate();
}

void DiagnosticConsentDialog::retranslate()
{
    const AppLocalizations* t = AppLocalizations::of(this);
    if (!t)
        return;
    zeilenText(m_gruss, t->kelmoDiagnosticGreeting(), 1.2);
    zeilenText(m_frage, t->kelmoDiagnosticAsk(), 1.45);
    m_ja->setText(t->kelmoDiagnosticYes());
    m_nein->setText(t->kelmoDiagnosticNo());
    m_mehr->setText(t->kelmoDiagnosticTellMore());

    const QList<QString> koepfe{t->kelmoDiagnosticSendsHeader(), t->kelmoDiagnosticNeverHeader(),
                                t->kelmoDiagnosticTechHeader()};
    const QList<QList<QString>> zeilen{
        {t->kelmoDiagnosticSends1(), t->kelmoDiagnosticSends2(), t->kelmoDiagnosticSends3(),
         t->kelmoDiagnosticSends4(), t->kelmoDiagnosticSends5(), t->kelmoDiagnosticSends6(),
         t->kelmoDiagnosticSends7(), t->kelmoDiagnosticSends8(), t->kelmoDiagnosticSends9(),
         t->kelmoDiagnosticSends10(), t->kelmoDiagnosticSends11()},
        {t->kelmoDiagnosticNever1(), t->kelmoDiagnosticNever2(), t->kelmoDiagnosticNever3(),
         t->kelmoDiagnosticNever4(), t->kelmoDiagnosticNever5(), t->kelmoDiagnosticNever6(),
         t->kelmoDiagnosticNever7()},
        {t->kelmoDiagnosticTech1(), t->kelmoDiagnosticTech2(), t->kelmoDiagnosticTech3()}};
    for (qsizetype i = 0; i < m_abschnitte.size(); ++i) {
        zeilenText(m_abschnitte[i].kopf, koepfe[i], 1.2);
        for (qsizetype j = 0; j < m_abschnitte[i].zeilen.size(); ++j)
            zeilenText(m_abschnitte[i].zeilen[j], zeilen[i][j], 1.3);
    }
    updateGeometry();
}

QCoro::Task<> checkAndShowDiagnosticConsent(QWidget* kontext)
{
    QPointer<QWidget> ort(kontext);
    auto frage = shouldShowDiagnosticConsent();
    const bool zeigen = co_await frage;
    if (zeigen) {
        if (!ort)
            co_return;
        Navigator* nav = Navigator::von(ort);
        if (!nav)
            co_return;
        Route route = Route::bottomSheet(false, false);
        route.volleHoehe = true;
        route.maxBreite = kBreite;
        auto blatt = nav->push<bool>(new DiagnosticConsentDialog, route);
        const std::optional<bool> antwort = co_await blatt;
        // Closed without an answer (the navigator went away): asked again next time.
        if (!antwort)
            co_return;
        auto setzen = Dienste::hole<DiagnosticService>().zustimmungSetzen(*antwort);
        co_await setzen;
        co_return;
    }
    auto erlaubt = isDiagnosticEnabled();
    if (co_await erlaubt) {
        auto bericht = Dienste::hole<DiagnosticService>().start();
        Q_UNUSED(bericht)
    }
}

} // namespace norvana
