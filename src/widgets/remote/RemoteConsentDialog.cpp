#include "widgets/remote/RemoteConsentDialog.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Icon.h"
#include "toolkit/Karte.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "utils/Zeitgeber.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvana {

namespace {

constexpr int kBreite = 440;

// The round badge at the top of the card.
class Plakette final : public QWidget
{
public:
    Plakette() { setFixedSize(64, 64); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColorsX::scheme(this).primaryContainer);
        p.drawEllipse(QRectF(rect()));
        MaterialIcons::malen(p, QRectF(16, 16, 32, 32), QStringLiteral("screen_share"),
                             AppColorsX::scheme(this).onPrimaryContainer);
    }
};

} // namespace

RemoteConsentDialog::RemoteConsentDialog(QString name, std::function<void()> onAllow, std::function<void()> onDecline,
                                         QWidget* parent)
    : QWidget(parent), m_name(std::move(name)), m_onAllow(std::move(onAllow)), m_onDecline(std::move(onDecline)),
      m_timer(std::make_unique<Zeitgeber>()),
      m_titel(Typo::textZeile(nullptr, {18, QFont::Bold, &AppColors::textPrimary},
                              {.ausrichtung = Qt::AlignHCenter, .durchlassen = false})),
      m_text(Typo::textZeile(nullptr, {15, QFont::Normal, &AppColors::textPrimary},
                             {.ausrichtung = Qt::AlignHCenter, .durchlassen = false})),
      m_hinweis(Typo::textZeile(nullptr, {13, QFont::Normal, &AppColors::textSecondary},
                                {.ausrichtung = Qt::AlignLeft | Qt::AlignVCenter, .durchlassen = false})),
      m_ablehnen(new Knopf(QString(), Knopf::Art::umrandet, Knopf::Ton::fehler)),
      m_erlauben(new Knopf(QString(), Knopf::Art::gefuellt))
{
    setObjectName(QStringLiteral("fernwartung-einwilligung"));
    m_ablehnen->setObjectName(QStringLiteral("fernwartung-ablehnen"));
    m_erlauben->setObjectName(QStringLiteral("fernwartung-erlauben"));
    m_titel->setObjectName(QStringLiteral("fernwartung-titel"));
    m_text->setObjectName(QStringLiteral("fernwartung-text"));

    // The whole window scrolls when it is too low for the card.
    auto* rolle = new QScrollArea(this);
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->setWidgetResizable(true);
    rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolle->viewport()->setAutoFillBackground(false);
    auto* flaeche = new QWidget;
    rolle->setWidget(flaeche);
    // setWidget fills the background; the barrier has to show through.
    flaeche->setAutoFillBackground(false);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addWidget(rolle);

    auto* karte = new Karte(Karte::Art::erhoben);
    karte->setMaximumWidth(kBreite);
    karte->setInnenabstand(24);
    QVBoxLayout* spalte = karte->inhalt();
    spalte->setSpacing(0);
    spalte->addWidget(new Plakette, 0, Qt::AlignHCenter);
    spalte->addSpacing(16);
    spalte->addWidget(m_titel);
    spalte->addSpacing(12);
    spalte->addWidget(m_text);
    spalte->addSpacing(14);
    auto* hinweis = new QHBoxLayout;
    hinweis->setSpacing(8);
    hinweis->addWidget(new Icon(QStringLiteral("info_outline"), 18, &AppColors::textSecondary), 0, Qt::AlignTop);
    hinweis->addWidget(m_hinweis, 1);
    spalte->addLayout(hinweis);
    spalte->addSpacing(22);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(12);
    knoepfe->addWidget(m_ablehnen, 1);
    knoepfe->addWidget(m_erlauben, 1);
    spalte->addLayout(knoepfe);

    auto* mitte = new QGridLayout(flaeche);
    mitte->setContentsMargins(24, 24, 24, 24);
    mitte->addWidget(karte, 0, 0, Qt::AlignCenter);

    connect(m_ablehnen, &QAbstractButton::clicked, this, [this] { _finish(false); });
    connect(m_erlauben, &QAbstractButton::clicked, this, [this] { _finish(true); });
    m_timer->setIntervall(1000);
    connect(m_timer.get(), &Zeitgeber::timeout, this, &RemoteConsentDialog::_tick);
    m_timer->start();

    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
        raise();
    }
    retranslate();
}

RemoteConsentDialog::~RemoteConsentDialog()
{
    m_timer->stop();
}

void RemoteConsentDialog::_tick()
{
    --m_sekunden;
    retranslate();
    if (m_sekunden <= 0)
        _finish(false);
}

void RemoteConsentDialog::_finish(bool allowed)
{
    // Allow, decline and the end of the countdown may meet in one second: the first one counts.
    if (m_entschieden)
        return;
    m_entschieden = true;
    m_timer->stop();
    const auto rueckruf = allowed ? m_onAllow : m_onDecline;
    if (rueckruf)
        rueckruf();
}

void RemoteConsentDialog::retranslate()
{
    const AppLocalizations* t = AppLocalizations::of(this);
    if (!t)
        return;
    m_titel->setText(t->fernwartungAnfrageTitel());
    m_text->setText(t->fernwartungAnfrageText(m_name));
    m_hinweis->setText(t->fernwartungAnfrageHinweis());
    m_ablehnen->setText(t->fernwartungAblehnen() + QStringLiteral(" (") + QString::number(m_sekunden)
                        + QStringLiteral(")"));
    m_erlauben->setText(t->fernwartungErlauben());
}

void RemoteConsentDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, qRound(255 * 0.85)));
}

void RemoteConsentDialog::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        retranslate();
}

bool RemoteConsentDialog::eventFilter(QObject* o, QEvent* e)
{
    if (o == parentWidget() && e->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(o, e);
}

void RemoteConsentDialog::mousePressEvent(QMouseEvent* e)
{
    // A click on the barrier neither closes the dialog nor reaches what lies below.
    e->accept();
}

} // namespace norvana
