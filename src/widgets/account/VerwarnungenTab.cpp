#include "widgets/account/VerwarnungenTab.h"

#include "l10n/AppLocalizations.h"
#include "services/account/ProfilSteuerung.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Knopf.h"
#include "toolkit/Typo.h"
#include "toolkit/UmbruchLayout.h"
#include "toolkit/ZiehenZumNeuladen.h"
#include "utils/AppColorsX.h"
#include "utils/IsoDatum.h"
#include "widgets/Abzeichen.h"
#include "widgets/IconFeld.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvana {

namespace {

// A card framed in the kind's colour.
class WarnKarte : public QWidget
{
public:
    explicit WarnKarte(QColor farbe, QWidget* parent = nullptr) : QWidget(parent), m_farbe(farbe) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor rand = m_farbe;
        rand.setAlphaF(0.5);
        p.setPen(QPen(rand, 1.5));
        p.setBrush(AppColorsX::colors(this).surface);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
    }

private:
    QColor m_farbe;
};

Abzeichen* chip(const QString& text, QColor farbe, FarbRolle textFarbe, const char* key)
{
    auto* a = new Abzeichen(text, {12, QFont::Bold, textFarbe});
    a->setObjectName(QString::fromLatin1(key));
    QColor rand = farbe;
    rand.setAlphaF(0.4);
    a->setFarben(farbe, 0.15, rand);
    a->setRadius(14);
    a->setInnenabstand(12, 6);
    return a;
}

} // namespace

VerwarnungenTab::VerwarnungenTab(QWidget* parent) : VerwarnungenTab(nullptr, parent) {}

VerwarnungenTab::VerwarnungenTab(ProfilSteuerung* steuerung, QWidget* parent)
    : QWidget(parent), m_steuerung(steuerung ? steuerung : ProfilSteuerung::ausDiensten({}, this))
{
    setObjectName(QStringLiteral("verwarnungen-tab"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->addWidget(m_scroll);
    auto* ziehen = new ZiehenZumNeuladen(m_scroll);
    connect(ziehen, &ZiehenZumNeuladen::neuladen, this, [this] { _loadVerwarnungen(); });
    connect(m_steuerung, &ProfilSteuerung::verwarnungenGeaendert, this, [this] { aufbauen(); });
    aufbauen();
    _loadVerwarnungen();
}

QCoro::Task<> VerwarnungenTab::_loadVerwarnungen()
{
    return m_steuerung->verwarnungenLaden();
}

bool VerwarnungenTab::isLoading() const
{
    return m_steuerung->verwarnungen().laedt;
}

std::optional<QString> VerwarnungenTab::fehler() const
{
    const std::optional<ProfilFehler>& f = m_steuerung->verwarnungen().fehler;
    if (!f)
        return std::nullopt;
    return f->text(AppLocalizations::get(this), AppLocalizations::get(this).errorLoading());
}

const Verwarnungen& VerwarnungenTab::daten() const
{
    return m_steuerung->verwarnungen().daten;
}

QString VerwarnungenTab::_typLabel(const AppLocalizations& l, const QString& typ)
{
    if (typ == QLatin1String("ermahnung"))
        return l.warningType_ermahnung();
    if (typ == QLatin1String("abmahnung"))
        return l.warningType_abmahnung();
    if (typ == QLatin1String("letzte_abmahnung"))
        return l.warningType_letzte();
    return typ;
}

QColor VerwarnungenTab::_typColor(const QWidget* kontext, const QString& typ)
{
    const AppColors& f = AppColorsX::colors(kontext);
    if (typ == QLatin1String("ermahnung") || typ == QLatin1String("abmahnung"))
        return f.warning;
    if (typ == QLatin1String("letzte_abmahnung"))
        return f.error;
    return f.textSecondary;
}

QString VerwarnungenTab::_typIcon(const QString& typ)
{
    if (typ == QLatin1String("ermahnung"))
        return QStringLiteral("info_outline");
    if (typ == QLatin1String("abmahnung"))
        return QStringLiteral("warning_amber");
    if (typ == QLatin1String("letzte_abmahnung"))
        return QStringLiteral("gavel");
    return QStringLiteral("help_outline");
}

QString VerwarnungenTab::_formatDate(const std::optional<QString>& text)
{
    return isoTagText(text.value_or(QString()), false);
}

void VerwarnungenTab::aufbauen()
{
    const AppLocalizations& l = AppLocalizations::get(this);
    auto* neu = new QWidget;
    auto* s = new QVBoxLayout(neu);
    s->setContentsMargins(16, 16, 16, 16);
    s->setSpacing(0);
    const std::optional<QString> fehlerText = fehler();
    if (isLoading()) {
        auto* ring = new Fortschrittsring(40);
        ring->setObjectName(QStringLiteral("verwarnungen-laedt"));
        s->addStretch(1);
        s->addWidget(ring, 0, Qt::AlignCenter);
        s->addStretch(1);
    } else if (fehlerText) {
        s->addStretch(1);
        s->addWidget(new Icon(QStringLiteral("error_outline"), 48, &AppColors::error), 0, Qt::AlignHCenter);
        s->addSpacing(12);
        QLabel* t = Typo::textZeile(neu, {15, QFont::Normal, &AppColors::textPrimary},
                                    {.text = *fehlerText, .name = QStringLiteral("verwarnungen-fehler")});
        t->setAlignment(Qt::AlignHCenter);
        s->addWidget(t);
        s->addSpacing(12);
        auto* nochmal = new Knopf(l.retry());
        nochmal->setObjectName(QStringLiteral("verwarnungen-retry"));
        connect(nochmal, &Knopf::clicked, this, [this] { _loadVerwarnungen(); });
        s->addWidget(nochmal, 0, Qt::AlignHCenter);
        s->addStretch(1);
    } else {
        s->addWidget(_buildStatsRow());
        s->addSpacing(16);
        if (daten().warnings.isEmpty())
            s->addWidget(_buildEmptyState());
        for (const Verwarnung& w : daten().warnings) {
            s->addWidget(_buildWarningCard(w));
            s->addSpacing(12);
        }
        s->addStretch(1);
    }
    QWidget* alt = m_scroll->takeWidget();
    m_scroll->setWidget(neu);
    if (alt)
        alt->deleteLater();
}

QWidget* VerwarnungenTab::_buildStatsRow()
{
    const AppLocalizations& l = AppLocalizations::get(this);
    const AppColors& f = AppColorsX::colors(this);
    auto* reihe = new QWidget;
    reihe->setObjectName(QStringLiteral("verwarnungen-zahlen"));
    // The chips wrap onto further rows on a narrow window.
    UmbruchArt art;
    art.abstand = 8;
    art.zeilenAbstand = 8;
    auto* r = new UmbruchLayout(art, reihe);
    r->setContentsMargins(0, 0, 0, 0);
    r->addWidget(
        chip(l.warningsTotal(int(daten().total)), f.textSecondary, &AppColors::textPrimary, "verwarnungen-gesamt"));
    if (daten().ermahnung > 0)
        r->addWidget(chip(l.warningsErmahnung(int(daten().ermahnung)), f.warning, &AppColors::warning,
                          "verwarnungen-ermahnung"));
    if (daten().abmahnung > 0)
        r->addWidget(chip(l.warningsAbmahnung(int(daten().abmahnung)), f.warning, &AppColors::warning,
                          "verwarnungen-abmahnung"));
    if (daten().letzte > 0)
        r->addWidget(chip(l.warningsLetzte(int(daten().letzte)), f.error, &AppColors::error, "verwarnungen-letzte"));
    return reihe;
}

QWidget* VerwarnungenTab::_buildWarningCard(const Verwarnung& w)
{
    const AppLocalizations& l = AppLocalizations::get(this);
    const QColor farbe = _typColor(this, w.typ);
    auto* karte = new WarnKarte(farbe);
    karte->setObjectName(QStringLiteral("verwarnung-karte"));
    auto* r = new QHBoxLayout(karte);
    r->setContentsMargins(16, 16, 16, 16);
    r->setSpacing(14);
    auto* icon = new IconFeld(_typIcon(w.typ), 44, 24, 10, farbe, 0.15, farbe);
    icon->setObjectName(QStringLiteral("verwarnung-icon"));
    r->addWidget(icon, 0, Qt::AlignTop);
    auto* s = new QVBoxLayout;
    s->setSpacing(4);
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(8);
    auto* art = new Abzeichen(_typLabel(l, w.typ), {12, QFont::Bold, farbe});
    art->setObjectName(QStringLiteral("verwarnung-art"));
    art->setFarben(farbe, 0.15);
    art->setRadius(8);
    kopf->addWidget(art);
    kopf->addWidget(Typo::textZeile(karte, {12, QFont::Normal, &AppColors::textSecondary},
                                    {.text = _formatDate(w.datum), .name = QStringLiteral("verwarnung-datum")}));
    kopf->addStretch(1);
    s->addLayout(kopf);
    s->addWidget(Typo::textZeile(karte, {14, QFont::Bold, &AppColors::textPrimary},
                                 {.text = w.grund, .name = QStringLiteral("verwarnung-grund")}));
    if (!w.beschreibung.isEmpty())
        s->addWidget(Typo::textZeile(karte, {14, QFont::Normal, &AppColors::textPrimary},
                                     {.text = w.beschreibung, .name = QStringLiteral("verwarnung-beschreibung")}));
    if (!w.createdByName.isEmpty())
        s->addWidget(Typo::textZeile(karte, {12, QFont::Normal, &AppColors::textHint},
                                     {.text = l.createdBy(w.createdByName), .name = QStringLiteral("verwarnung-von")}));
    r->addLayout(s, 1);
    return karte;
}

QWidget* VerwarnungenTab::_buildEmptyState()
{
    const AppLocalizations& l = AppLocalizations::get(this);
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("verwarnungen-leer"));
    auto* s = new QVBoxLayout(w);
    s->setContentsMargins(0, 40, 0, 40);
    s->setSpacing(8);
    s->addWidget(new Icon(QStringLiteral("check_circle"), 64, &AppColors::success), 0, Qt::AlignHCenter);
    QLabel* a = Typo::textZeile(w, {16, QFont::Medium, &AppColors::success}, {.text = l.noWarnings()});
    a->setAlignment(Qt::AlignHCenter);
    s->addWidget(a);
    QLabel* b = Typo::textZeile(w, {14, QFont::Normal, &AppColors::textSecondary}, {.text = l.noWarningsDescription()});
    b->setAlignment(Qt::AlignHCenter);
    s->addWidget(b);
    return w;
}

} // namespace norvana
