#include "widgets/account/AustrittKnoepfe.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/Navigator.h"
#include "toolkit/Typo.h"
#include "utils/AppColorsX.h"
#include "widgets/IconFeld.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace norvana {

namespace {

QPainterPath panel(const QRectF& r, double oben, double unten)
{
    QPainterPath p;
    p.moveTo(r.left() + oben, r.top());
    p.lineTo(r.right() - oben, r.top());
    p.quadTo(r.topRight(), QPointF(r.right(), r.top() + oben));
    p.lineTo(r.right(), r.bottom() - unten);
    p.quadTo(r.bottomRight(), QPointF(r.right() - unten, r.bottom()));
    p.lineTo(r.left() + unten, r.bottom());
    p.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - unten));
    p.lineTo(r.left(), r.top() + oben);
    p.quadTo(r.topLeft(), QPointF(r.left() + oben, r.top()));
    p.closeSubpath();
    return p;
}

} // namespace

AustrittZeile::AustrittZeile(const QString& key, const QString& icon, FarbRolle farbe, const QString& titel,
                             const QString& untertitel, bool beschaeftigt, QWidget* parent)
    : QAbstractButton(parent), m_titel(titel), m_untertitel(untertitel)
{
    setObjectName(key);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(titel);
    setEnabled(!beschaeftigt);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(16, 6 + 8, 16, 6 + 8);
    l->setSpacing(14);
    l->addWidget(new IconFeld(icon, 40, 22, 14, farbe, 0.14, farbe));
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    QLabel* t = Typo::textZeile(this, {15, QFont::DemiBold, farbe}, "austritt-zeile-titel");
    t->setText(titel);
    QLabel* u = Typo::textZeile(this, {13, QFont::Normal, &AppColors::textSecondary}, "austritt-zeile-text");
    u->setText(untertitel);
    texte->addWidget(t);
    texte->addWidget(u);
    l->addLayout(texte, 1);
    if (beschaeftigt) {
        auto* ring = new Fortschrittsring(20);
        ring->setStrich(2);
        ring->setObjectName(QStringLiteral("austritt-zeile-laeuft"));
        l->addWidget(ring, 0, Qt::AlignVCenter);
    } else {
        l->addWidget(new Icon(QStringLiteral("chevron_right"), 22, &AppColors::textSecondary), 0, Qt::AlignVCenter);
    }
}

void AustrittZeile::setEcken(double oben, double unten)
{
    m_oben = oben;
    m_unten = unten;
    update();
}

QSize AustrittZeile::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QSize(200, 64);
}

void AustrittZeile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath weg = panel(QRectF(rect()), m_oben, m_unten);
    // The scheme's panel colour: the app's own surface variant is the page colour in the light theme.
    p.fillPath(weg, AppColorsX::scheme(this).surfaceVariant);
    if (isDown() || underMouse()) {
        QColor schicht = AppColorsX::colors(this).textPrimary;
        schicht.setAlphaF(isDown() ? 0.10 : 0.05);
        p.fillPath(weg, schicht);
    }
    Fokusring::malenWennSichtbar(p, QRectF(rect()), std::max(m_oben, m_unten), this,
                                 AppColorsX::scheme(this).surfaceVariant);
}

AustrittKnoepfe::AustrittKnoepfe(const AustrittStand& stand, const QDateTime& jetzt, bool beschaeftigt,
                                 std::function<void()> onWiderrufen, std::function<void()> onKuendigen,
                                 std::function<void()> onZuruecknehmen, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("austritt-bereich"));
    const AppLocalizations& l = AppLocalizations::get(this);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(4);
    QList<AustrittZeile*> zeilen;
    auto dazu = [&](AustrittZeile* z, std::function<void()> aktion) {
        connect(z, &QAbstractButton::clicked, z, [aktion = std::move(aktion)] {
            if (aktion)
                aktion();
        });
        zeilen.append(z);
        spalte->addWidget(z);
        m_leer = false;
    };
    if (stand.kuendigungLaeuft()) {
        QLabel* info = Typo::textZeile(this, {14, QFont::Normal, &AppColors::textPrimary}, "austritt-info");
        info->setText(l.austrittKontoNormal(AustrittStand::datum(stand.zum)));
        spalte->addWidget(info);
        spalte->addSpacing(8);
        m_leer = false;
        if (stand.zuruecknehmbar)
            dazu(new AustrittZeile(QStringLiteral("austritt-zuruecknehmen"), QStringLiteral("undo"),
                                   &AppColors::primary, l.austrittZuruecknehmenKnopf(),
                                   l.austrittZuruecknehmenBis(AustrittStand::datum(stand.zum)), beschaeftigt),
                 onZuruecknehmen);
    }
    if (!stand.ausgetreten && stand.widerrufMoeglich == true && stand.widerrufMoeglichBis) {
        const std::optional<int> n = stand.widerrufTageUebrig(jetzt);
        const QString text = n && *n > 0 ? l.austrittWiderrufNochTage(*n) : l.austrittWiderrufNurHeute();
        dazu(new AustrittZeile(QStringLiteral("austritt-widerrufen"), QStringLiteral("keyboard_return"),
                               &AppColors::warning, l.austrittWiderrufKnopf(), text, beschaeftigt),
             onWiderrufen);
    }
    if (stand.kuendigenKnopf())
        dazu(new AustrittZeile(QStringLiteral("austritt-kuendigen"), QStringLiteral("logout"), &AppColors::error,
                               l.austrittKuendigenKnopf(),
                               l.austrittKuendigenEndet(AustrittStand::datum(stand.kuendigungHeuteZum)), beschaeftigt),
             onKuendigen);
    for (int i = 0; i < zeilen.size(); ++i)
        zeilen[i]->setEcken(i == 0 ? 24 : 6, i == zeilen.size() - 1 ? 24 : 6);
    if (m_leer)
        hide();
}

QCoro::Task<bool> austrittRueckfrage(QWidget* kontext, bool gefahr, QString bestaetigen, QString text, QString titel)
{
    Navigator* nav = Navigator::von(kontext);
    if (!nav)
        co_return false;
    const AppLocalizations& l = AppLocalizations::get(kontext);
    auto* dialog = new MaterialDialog(titel, text);
    dialog->setObjectName(QStringLiteral("austritt-frage"));
    dialog->addAktion(l.cancel(), Knopf::Art::text, false)->setObjectName(QStringLiteral("austritt-abbrechen"));
    Knopf* ja = dialog->addAktion(bestaetigen, Knopf::Art::gefuellt, true);
    ja->setObjectName(QStringLiteral("austritt-ja"));
    if (gefahr)
        ja->setTon(Knopf::Ton::fehler);
    auto antwort = nav->push<bool>(dialog, Route::dialog());
    const std::optional<bool> ergebnis = co_await antwort;
    co_return ergebnis.value_or(false);
}

QCoro::Task<> austrittMitteilung(QWidget* kontext, QString text)
{
    Navigator* nav = Navigator::von(kontext);
    if (!nav)
        co_return;
    const AppLocalizations& l = AppLocalizations::get(kontext);
    auto* dialog = new MaterialDialog({}, text);
    dialog->setObjectName(QStringLiteral("austritt-mitteilung"));
    dialog->addAktion(l.close(), Knopf::Art::text, true)->setObjectName(QStringLiteral("austritt-ok"));
    auto zu = nav->push<bool>(dialog, Route::dialog());
    co_await zu;
}

} // namespace norvana
