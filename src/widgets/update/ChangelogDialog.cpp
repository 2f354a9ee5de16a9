#include "widgets/update/ChangelogDialog.h"
#include "l10n/AppLocalizations.h"
#include "services/ServerMeldung.h"
#include "services/werkzeuge/VersionsverlaufLaden.h"
#include "toolkit/FensterFolger.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Responsive.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Trennlinie.h"
#include "toolkit/Typo.h"
#include "utils/Fehler.h"
#include "widgets/update/VersionKarte.h"

#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace norvana {

namespace {

constexpr double maxBreite = 700;
constexpr double maxHoehe = 600;

// A page of the body with its content in the middle; text keeps the full
// width to wrap in and centres itself.
QWidget* mittig(QWidget* inhalt, Qt::Alignment ausrichtung = {})
{
    auto* seite = new QWidget;
    auto* l = new QVBoxLayout(seite);
    l->addStretch(1);
    l->addWidget(inhalt, 0, ausrichtung);
    l->addStretch(1);
    return seite;
}

} // namespace

ChangelogDialog::ChangelogDialog(Laden laden, QWidget* parent)
    : QWidget(parent), m_laden(laden ? std::move(laden) : Laden(&versionsverlaufVomServer))
{
    new FensterFolger(this);
    setObjectName(QStringLiteral("changelog-dialog"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(24, 24, 24, 24);
    spalte->setSpacing(12);

    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(12);
    kopf->addWidget(new Icon(QStringLiteral("history"), 28, &AppColors::accent), 0, Qt::AlignTop);
    auto* kopfText = new QVBoxLayout;
    kopfText->setSpacing(4);
    m_titel = Typo::textZeile(nullptr, {24, QFont::Bold, QColor(Qt::white)},
                              {.name = QStringLiteral("changelog-titel"), .durchlassen = false});
    m_stand = Typo::textZeile(nullptr, {12, QFont::Normal, StilBlatt::weiss(0.54)},
                              {.name = QStringLiteral("changelog-stand"), .durchlassen = false});
    kopfText->addWidget(m_titel);
    kopfText->addWidget(m_stand);
    kopf->addLayout(kopfText, 1);
    auto* schliessen = new IconKnopf(QStringLiteral("close"));
    schliessen->setObjectName(QStringLiteral("changelog-schliessen"));
    schliessen->setFarbe(StilBlatt::weiss(0.70));
    Tastatur::alsWegZurueck(schliessen);
    kopf->addWidget(schliessen, 0, Qt::AlignTop);
    spalte->addLayout(kopf);
    auto* linie = new Trennlinie;
    linie->setFarbe(StilBlatt::weiss(0.24));
    spalte->addWidget(linie);

    m_koerper = new QStackedWidget;
    m_koerper->setObjectName(QStringLiteral("changelog-koerper"));

    auto* ring = new Fortschrittsring(40);
    ring->setObjectName(QStringLiteral("changelog-laedt"));
    ring->setFarbe(&AppColors::accent);
    m_ladeSeite = mittig(ring, Qt::AlignHCenter);
    m_koerper->addWidget(m_ladeSeite);

    auto* fehler = new QWidget;
    auto* fehlerSpalte = new QVBoxLayout(fehler);
    fehlerSpalte->setSpacing(16);
    fehlerSpalte->addWidget(new Icon(QStringLiteral("error_outline"), 48, &AppColors::error), 0, Qt::AlignHCenter);
    m_fehlerLabel = Typo::textZeile(nullptr, {16, QFont::Normal, StilBlatt::weiss(0.70)},
                                    {.name = QStringLiteral("changelog-fehler"), .durchlassen = false});
    m_fehlerLabel->setAlignment(Qt::AlignCenter);
    fehlerSpalte->addWidget(m_fehlerLabel);
    m_erneut = new Knopf({}, Knopf::Art::gefuellt);
    m_erneut->setObjectName(QStringLiteral("changelog-erneut"));
    m_erneut->setIconName(QStringLiteral("refresh"));
    fehlerSpalte->addWidget(m_erneut, 0, Qt::AlignHCenter);
    m_fehlerSeite = mittig(fehler);
    m_koerper->addWidget(m_fehlerSeite);

    m_leer = Typo::textZeile(nullptr, {16, QFont::Normal, StilBlatt::weiss(0.54)},
                             {.name = QStringLiteral("changelog-leer"), .durchlassen = false});
    m_leer->setAlignment(Qt::AlignCenter);
    m_koerper->addWidget(mittig(m_leer));

    auto* rolle = new QScrollArea;
    rolle->setObjectName(QStringLiteral("changelog-liste"));
    rolle->setWidgetResizable(true);
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolle->viewport()->setAutoFillBackground(false);
    m_listenSeite = new QWidget;
    m_liste = new QVBoxLayout(m_listenSeite);
    m_liste->setContentsMargins(0, 0, 0, 0);
    m_liste->setSpacing(16);
    m_liste->addStretch(1);
    rolle->setWidget(m_listenSeite);
    m_listenSeite->setAutoFillBackground(false);
    m_koerper->addWidget(rolle);
    spalte->addWidget(m_koerper, 1);

    connect(schliessen, &IconKnopf::clicked, this, [this] { Navigator::schliessen(this); });
    connect(m_erneut, &Knopf::clicked, this, [this] { _loadChangelog(); });

    retranslate();
    _loadChangelog();
}

ChangelogDialog* ChangelogDialog::zeigen(QWidget* kontext, Laden laden)
{
    Navigator* nav = Navigator::von(kontext);
    if (!nav)
        return nullptr;
    auto* dialog = new ChangelogDialog(std::move(laden));
    Route route = Route::dialog();
    route.maxBreite = int(maxBreite);
    nav->push(dialog, route);
    return dialog;
}

QSize ChangelogDialog::sizeHint() const
{
    return Responsive::dialogSize(this, maxHoehe, maxBreite).toSize();
}

QString ChangelogDialog::_formatDate(const QString& text)
{
    QString t = text.trimmed();
    // A blank between date and time is ISO-8601 too.
    if (t.size() > 10 && t.at(10) == QLatin1Char(' '))
        t[10] = QLatin1Char('T');
    QDate datum;
    const QDateTime zeit = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (zeit.isValid())
        datum = zeit.date();
    else
        datum = QDate::fromString(t, Qt::ISODate);
    if (!datum.isValid())
        return text;
    return QStringLiteral("%1.%2.%3").arg(datum.day()).arg(datum.month()).arg(datum.year());
}

QCoro::Task<> ChangelogDialog::_loadChangelog()
{
    QPointer<ChangelogDialog> self(this);
    m_laedt = true;
    m_fehler.reset();
    aktualisieren();

    const AppLocalizations* l = AppLocalizations::of(this);
    const QString ladeFehler = l ? l->failedLoadChangelog() : QString();
    std::optional<QString> fehler;
    std::vector<Version> versionen;
    std::optional<QString> stand;
    bool neueste = false;
    try {
        auto anfrage = m_laden();
        Versionsverlauf verlauf = co_await anfrage;
        if (!self)
            co_return;
        if (!verlauf.versionen) {
            fehler = serverMeldungZeigen(verlauf.fehler.value_or(ladeFehler), QStringLiteral("UPDATE"));
        } else {
            stand = verlauf.stand;
            neueste = verlauf.neuesteGelesen;
            versionen = std::move(*verlauf.versionen);
        }
    } catch (...) {
        if (!self)
            co_return;
        fehler = serverMeldungZeigen(ladeFehler + QStringLiteral(": ") + norvana::fehlerText(std::current_exception()),
                                     QStringLiteral("UPDATE"));
    }
    m_laedt = false;
    m_fehler = fehler;
    if (!fehler) {
        m_versionen = std::move(versionen);
        m_lastUpdated = stand;
        m_neuesteGelesen = neueste;
        m_listeGebaut = false;
    }
    aktualisieren();
}

void ChangelogDialog::listeBauen()
{
    if (m_listeGebaut)
        return;
    m_listeGebaut = true;
    while (m_liste->count() > 1) {
        QLayoutItem* item = m_liste->takeAt(0);
        delete item->widget();
        delete item;
    }
    int position = 0;
    // Only the first one listed is the latest, so none is when it could not be read.
    for (size_t i = 0; i < m_versionen.size(); ++i)
        m_liste->insertWidget(position++, new VersionKarte(m_versionen[i], i == 0 && m_neuesteGelesen));
}

void ChangelogDialog::aktualisieren()
{
    const AppLocalizations* l = AppLocalizations::of(this);
    m_stand->setVisible(m_lastUpdated.has_value() && !m_laedt && !m_fehler);
    if (m_lastUpdated && l)
        m_stand->setText(l->lastUpdated(_formatDate(*m_lastUpdated)));
    if (m_laedt) {
        m_koerper->setCurrentWidget(m_ladeSeite);
        return;
    }
    if (m_fehler) {
        m_fehlerLabel->setText(*m_fehler);
        m_koerper->setCurrentWidget(m_fehlerSeite);
        return;
    }
    listeBauen();
    // Only the stretch is left when no entry could be drawn.
    m_koerper->setCurrentIndex(m_liste->count() > 1 ? 3 : 2);
}

void ChangelogDialog::retranslate()
{
    const AppLocalizations* l = AppLocalizations::of(this);
    if (!l)
        return;
    m_titel->setText(l->versionHistory());
    m_leer->setText(l->noVersionHistory());
    m_erneut->setText(l->retry());
    if (auto* zu = findChild<IconKnopf*>(QStringLiteral("changelog-schliessen")))
        zu->setToolTip(l->close());
    aktualisieren();
}

void ChangelogDialog::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(e);
}

void ChangelogDialog::resizeEvent(QResizeEvent* e)
{
    const int rand = qRound(Responsive::space(this, 24));
    if (layout()->contentsMargins() != QMargins(rand, rand, rand, rand))
        layout()->setContentsMargins(rand, rand, rand, rand);
    // At most two lines of title.
    m_titel->setMaximumHeight(2 * m_titel->fontMetrics().lineSpacing());
    QWidget::resizeEvent(e);
}

void ChangelogDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF1E1E1E));
    p.drawRoundedRect(QRectF(rect()), 16, 16);
}

} // namespace norvana
