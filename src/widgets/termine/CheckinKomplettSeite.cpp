#include "widgets/termine/CheckinKomplettSeite.h"
#include "toolkit/Tastatur.h"
#include "toolkit/Fokusring.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Icon.h"
#include "toolkit/Navigator.h"
#include "services/Dienste.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "services/sitzung/Vordergrund.h"
#include "services/termine/TerminTeile.h"
#include "toolkit/Typo.h"
#include "widgets/termine/CheckinTeile.h"
#include "widgets/termine/CheckinVerlauf.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvana {

namespace {

// The outlined white pill that closes the page.
class KpKnopf : public QPushButton
{
public:
    KpKnopf(const QString& text, QWidget* parent) : QPushButton(text, parent)
    {
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(52);
        QFont f = font();
        f.setPixelSize(16);
        f.setWeight(QFont::Bold);
        setFont(f);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(underMouse() ? QColor(255, 255, 255, 30) : QColor(Qt::transparent));
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, text());
        // On the green page: a white ring inside the white outline.
        if (Fokusring::sichtbar(this))
            Fokusring::malen(p, r.adjusted(3, 3, -3, -3), r.height() / 2 - 3, this, QColor(Qt::black));
    }
};

// The disc with the large check mark.
class KpScheibe : public QWidget
{
public:
    explicit KpScheibe(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(112, 112);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new Icon(QStringLiteral("check"), 64, QColor(Qt::white), this), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(CheckinKomplettSeite::scheibenFarbe));
        p.drawEllipse(QRectF(rect()));
    }
};

} // namespace

QStringList CheckinKomplettSeite::zeilen(const AppLocalizations& t, const QString& ereignis, const Termin& termin,
                                         const CheckinStand& stand)
{
    const bool checkout = ereignis == QLatin1String("checkout");
    const std::optional<CheckinBegleiter>& begleiter = checkout ? stand.begleiterEnde : stand.begleiter;
    QStringList zeilen;
    if (checkout) {
        QString erste = termin.title;
        if (begleiter)
            erste += QStringLiteral(" · ") + t.checkinMit(begleiter->name);
        zeilen << erste;
        if (stand.checkinAm && stand.checkoutAm) {
            QString zeit = uhrzeit(*stand.checkinAm) + QStringLiteral(" – ") + uhrzeit(*stand.checkoutAm);
            if (const std::optional<int> dauer = stand.dauer())
                zeit += QStringLiteral(" · ") + checkinDauerText(t, *dauer);
            zeilen << zeit;
        }
    } else {
        zeilen << termin.title + QStringLiteral(" · ") + uhrzeit(termin.terminDate);
        if (stand.checkinAm) {
            QString beginn = t.checkinBeginn(uhrzeit(*stand.checkinAm));
            if (begleiter)
                beginn += QStringLiteral(" · ") + t.checkinBestaetigtVon(begleiter->mitKomma());
            zeilen << beginn;
        }
    }
    return zeilen;
}

QString CheckinKomplettSeite::untertitel(const AppLocalizations& t, const QString& ereignis, const CheckinStand& stand)
{
    if (ereignis == QLatin1String("checkout"))
        return t.checkoutAbgeschlossen();
    if (stand.begleiter)
        return t.checkinIstBeiIhnen(stand.begleiter->name);
    return {};
}

CheckinKomplettSeite::CheckinKomplettSeite(QString ereignis, Termin termin, CheckinStand stand, QWidget* parent)
    : QWidget(parent), m_ereignis(std::move(ereignis)), m_termin(std::move(termin)), m_stand(std::move(stand))
{
    setObjectName(QStringLiteral("checkin-gruen-") + m_ereignis);
    // The same green in both themes, also behind the scrolling body.
    QPalette gruen = palette();
    gruen.setColor(QPalette::Window, QColor(seitenFarbe));
    gruen.setColor(QPalette::Base, QColor(seitenFarbe));
    setPalette(gruen);
    setAutoFillBackground(true);
    const AppLocalizations& t = AppLocalizations::get(this);
    const bool checkout = m_ereignis == QLatin1String("checkout");
    auto* seite = new QVBoxLayout(this);
    seite->setContentsMargins(0, 0, 0, 0);
    auto* rollen = new QScrollArea(this);
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rollen->viewport()->setAutoFillBackground(false);
    auto* flaeche = new QWidget;
    flaeche->setAutoFillBackground(false);
    auto* mittig = new QHBoxLayout(flaeche);
    mittig->setContentsMargins(24, 32, 24, 32);
    auto* spalteW = new QWidget(flaeche);
    spalteW->setMaximumWidth(440);
    mittig->addWidget(spalteW);
    auto* spalte = new QVBoxLayout(spalteW);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(16);
    spalte->addStretch(1);
    spalte->addWidget(new KpScheibe(spalteW), 0, Qt::AlignHCenter);
    spalte->addSpacing(8);
    auto* titel = Typo::festeZeile(spalteW, {30, QFont::ExtraBold, Qt::white},
                                   {.ausrichtung = Qt::AlignCenter, .durchlassen = false});
    titel->setObjectName(QStringLiteral("checkin-gruen-titel"));
    titel->setText(checkout ? t.checkoutKomplett() : t.checkinKomplett());
    spalte->addWidget(titel);
    const QString unter = untertitel(t, m_ereignis, m_stand);
    if (!unter.isEmpty()) {
        auto* u = Typo::festeZeile(spalteW, {17, QFont::Medium, QColor(255, 255, 255, 230)},
                                   {.ausrichtung = Qt::AlignCenter, .durchlassen = false});
        u->setObjectName(QStringLiteral("checkin-gruen-untertitel"));
        u->setText(unter);
        spalte->addWidget(u);
    }
    auto* box = new CheckinBox(spalteW, 20);
    box->setObjectName(QStringLiteral("checkin-gruen-info"));
    box->setFarben(QColor(255, 255, 255, 26), QColor(255, 255, 255, 40));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(18, 16, 18, 16);
    boxLayout->setSpacing(6);
    const QStringList z = zeilen(t, m_ereignis, m_termin, m_stand);
    for (int i = 0; i < z.size(); ++i) {
        auto* l = Typo::festeZeile(box, {i == 0 ? 15 : 16, i == 0 ? QFont::Normal : QFont::ExtraBold, Qt::white},
                                   {.ausrichtung = Qt::AlignCenter, .durchlassen = false});
        l->setObjectName(QStringLiteral("checkin-gruen-zeile-%1").arg(i + 1));
        l->setText(z[i]);
        boxLayout->addWidget(l);
    }
    spalte->addWidget(box);
    spalte->addSpacing(8);
    auto* zu = new KpKnopf(t.close(), spalteW);
    zu->setObjectName(QStringLiteral("checkin-gruen-zu"));
    connect(zu, &QAbstractButton::clicked, this, [this] { Navigator::schliessen(this); });
    Tastatur::alsWegZurueck(zu);
    spalte->addWidget(zu);
    spalte->addStretch(1);
    rollen->setWidget(flaeche);
    // setWidget fills the body; the page paints its own green behind it.
    flaeche->setAutoFillBackground(false);
    seite->addWidget(rollen);
}

void CheckinKomplettSeite::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(seitenFarbe));
}

QCoro::Task<> CheckinKomplettSeite::zeigen(QPointer<QWidget> kontext, QString ereignis, Termin termin,
                                           CheckinStand stand, QPointer<QWidget> ersetzt)
{
    if (!kontext)
        co_return;
    QPointer<Navigator> n(Navigator::von(kontext));
    if (!n)
        co_return;
    // The session it belongs to; none outside a signed-in window.
    const QPointer<MitgliedSitzung> sitzung(Dienste::vorhanden<MitgliedSitzung>());
    const bool mitSitzung = !sitzung.isNull();
    auto anstellen = Dienste::hole<Vordergrund>().anstellen();
    const Vordergrund::Halt halt = co_await anstellen;
    // The check-in stands recorded: the page shows even when its opener is
    // gone, but not after its session ended.
    if (!n || !halt)
        co_return;
    if (mitSitzung && (!sitzung || !sitzung->mounted() || Dienste::vorhanden<MitgliedSitzung>() != sitzung))
        co_return;
    auto* gruen = new CheckinKomplettSeite(std::move(ereignis), std::move(termin), std::move(stand));
    Vordergrund::binden(halt, gruen);
    if (ersetzt && n->current() == ersetzt) {
        n->replace(gruen, Route::seite());
    } else {
        if (ersetzt)
            Navigator::schliessen(ersetzt);
        n->push(gruen, Route::seite());
    }
}

} // namespace norvana
