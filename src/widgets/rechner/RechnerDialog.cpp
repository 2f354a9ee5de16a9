#include "widgets/rechner/RechnerDialog.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/werkzeuge/RechnerSteuerung.h"
#include "services/platform/Plattform.h"
#include "services/platform/Zwischenablage.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Tastatur.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Thema.h"
#include "toolkit/Typo.h"
#include "utils/AppColors.h"
#include "utils/AppColorsX.h"

#include <QAbstractButton>
#include <QAbstractListModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace norvana {

namespace {

const QString rechnerMal = QString(QChar(0x00D7));
const QString rechnerGeteilt = QString(QChar(0x00F7));
const QString rechnerRueck = QString(QChar(0x232B));
const QString rechnerPlusMinus = QString(QChar(0x00B1));

QString rechnerText(QString (AppLocalizations::*k)() const, const QWidget* w)
{
    const AppLocalizations* l = AppLocalizations::of(w);
    return l ? (l->*k)() : QString();
}

// A real calculation, not a plain (bracketed or negative) number.
bool rechnerIstRechnung(QString t)
{
    if (t.startsWith(QLatin1Char('-')))
        t.remove(0, 1);
    static const QRegularExpression exponent(QStringLiteral("[Ee][+-]?[0-9]+"));
    t.remove(exponent);
    for (const QChar c : t)
        if (c == QLatin1Char('+') || c == QLatin1Char('-') || c == QChar(0x00D7) || c == QChar(0x00F7)
            || c == QLatin1Char('%'))
            return true;
    return false;
}

// The warning box of the unsaved hint and the failed load.
QWidget* rechnerWarnBox(QLabel** text)
{
    class WarnBox : public QWidget
    {
    public:
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            const AppColors& c = AppColorsX::colors(this);
            p.setPen(QPen(c.warningBorder, 1));
            p.setBrush(c.warningBackground);
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        }
    };
    auto* box = new WarnBox;
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(12, 10, 12, 10);
    l->setSpacing(10);
    l->addWidget(new Icon(QStringLiteral("cloud_off"), 20, &AppColors::warning), 0, Qt::AlignTop);
    *text = new QLabel;
    (*text)->setWordWrap(true);
    (*text)->setTextFormat(Qt::PlainText);
    Typo::anwenden(*text, {13, QFont::Normal, &AppColors::warning});
    l->addWidget(*text, 1);
    return box;
}

} // namespace

// One key of the keypad, painted in its colour class.
class RechnerTastenKnopf : public QAbstractButton
{
public:
    enum class Klasse { ziffer, rechenzeichen, loeschen, sonst, gleich };

    RechnerTastenKnopf(const QString& taste, Klasse klasse, QWidget* parent = nullptr)
        : QAbstractButton(parent), m_taste(taste), m_klasse(klasse)
    {
        setText(taste);
        setFocusPolicy(Qt::NoFocus);
        setFixedHeight(50);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
        connect(&Thema::instanz(), &Thema::geaendert, this, qOverload<>(&QWidget::update));
    }

    const QString& taste() const { return m_taste; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColors& c = AppColorsX::colors(this);
        QColor grund, schrift;
        switch (m_klasse) {
        case Klasse::ziffer:
            grund = c.inputFill;
            schrift = c.textPrimary;
            break;
        case Klasse::rechenzeichen:
            grund = c.infoBackground;
            schrift = c.info;
            break;
        case Klasse::loeschen:
            grund = c.errorBackground;
            schrift = c.error;
            break;
        case Klasse::sonst:
            grund = c.surfaceVariant;
            schrift = c.textSecondary;
            break;
        case Klasse::gleich:
            grund = c.primary;
            schrift = QColor(Qt::white);
            break;
        }
        if (isDown())
            grund = grund.darker(110);
        p.setPen(m_klasse == Klasse::sonst ? QPen(c.borderSubtle, 1) : Qt::NoPen);
        p.setBrush(grund);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        const QString icon = m_taste == rechnerRueck         ? QStringLiteral("backspace")
                             : m_taste == QLatin1String("-") ? QStringLiteral("remove")
                                                             : QString();
        if (!icon.isEmpty() && MaterialIcons::verfuegbar()) {
            const QRectF r(width() / 2.0 - 12, height() / 2.0 - 12, 24, 24);
            MaterialIcons::malen(p, r, icon, schrift);
            return;
        }
        QFont f = font();
        const bool gross = m_klasse == Klasse::ziffer;
        f.setPixelSize(gross ? 24 : 19);
        f.setWeight(gross ? QFont::Normal : QFont::Medium);
        p.setFont(f);
        p.setPen(schrift);
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    QString m_taste;
    Klasse m_klasse;
};

// The loaded history entries; rows are painted by the delegate.
class RechnerVerlaufModell : public QAbstractListModel
{
public:
    enum Rolle { ausdruckRolle = Qt::UserRole + 1, ergebnisRolle };

    void setzen(const QList<RechnerEintrag>& e)
    {
        beginResetModel();
        m_eintraege = e;
        endResetModel();
    }
    int rowCount(const QModelIndex& eltern = {}) const override
    {
        return eltern.isValid() ? 0 : static_cast<int>(m_eintraege.size());
    }
    QVariant data(const QModelIndex& i, int rolle) const override
    {
        if (!i.isValid() || i.row() >= m_eintraege.size())
            return {};
        const RechnerEintrag& e = m_eintraege.at(i.row());
        if (rolle == ausdruckRolle)
            return rechnerAusdruckFormat(e.ausdruck);
        if (rolle == ergebnisRolle || rolle == Qt::DisplayRole)
            return QStringLiteral("= ") + e.ergebnis;
        if (rolle == Qt::AccessibleTextRole)
            return rechnerAusdruckFormat(e.ausdruck) + QStringLiteral(" = ") + e.ergebnis;
        return {};
    }

private:
    QList<RechnerEintrag> m_eintraege;
};

namespace {

constexpr int rechnerZeilenHoehe = 64;
constexpr int rechnerLoeschBreite = 44;

class RechnerZeilenMaler : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex&) const override
    {
        return {o.rect.width(), rechnerZeilenHoehe};
    }
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        const AppColors& c = AppColorsX::colors(o.widget);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect r = o.rect;
        if (o.state & QStyle::State_MouseOver)
            p->fillRect(r, c.inputFill);
        const QRect text = r.adjusted(12, 6, -rechnerLoeschBreite - 4, -6);
        QFont klein = o.font;
        klein.setPixelSize(13);
        p->setFont(klein);
        p->setPen(c.textSecondary);
        const QString ausdruck = i.data(RechnerVerlaufModell::ausdruckRolle).toString();
        p->drawText(text.adjusted(0, 0, 0, -text.height() / 2), Qt::AlignRight | Qt::AlignVCenter,
                    QFontMetrics(klein).elidedText(ausdruck, Qt::ElideLeft, text.width()));
        QFont gross = o.font;
        gross.setPixelSize(20);
        p->setFont(gross);
        p->setPen(c.textPrimary);
        const QString ergebnis = i.data(RechnerVerlaufModell::ergebnisRolle).toString();
        p->drawText(text.adjusted(0, text.height() / 2, 0, 0), Qt::AlignRight | Qt::AlignVCenter,
                    QFontMetrics(gross).elidedText(ergebnis, Qt::ElideLeft, text.width()));
        const QRectF loeschen(r.right() - rechnerLoeschBreite + 10, r.center().y() - 11, 22, 22);
        if (MaterialIcons::verfuegbar())
            MaterialIcons::malen(*p, loeschen, QStringLiteral("delete_outline"), c.textSecondary);
        p->setPen(c.borderSubtle);
        p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        // The row the keys are on.
        if (o.state & QStyle::State_HasFocus)
            Fokusring::malenWennSichtbar(*p, QRectF(r).adjusted(2, 2, -2, -2), 8, o.widget);
        p->restore();
    }
};

} // namespace

RechnerDialog::RechnerDialog(RechnerSteuerung* steuerung, QWidget* parent)
    : QWidget(parent), m_steuerung(steuerung ? steuerung : RechnerSteuerung::standard().release())
{
    // The history lives as long as the window that shows it.
    m_steuerung->setParent(this);
    connect(m_steuerung, &RechnerSteuerung::geaendert, this, &RechnerDialog::aktualisieren);
    connect(m_steuerung, &RechnerSteuerung::fehlgeschlagen, this, [this](const QString& meldung) {
        melde(meldung.isEmpty() ? rechnerText(&AppLocalizations::rechnerLoeschenFehlgeschlagen, this) : meldung);
    });
    setObjectName(QStringLiteral("rechner-dialog"));
    setFocusPolicy(Qt::StrongFocus);
    Tastatur::alsErsterFokus(this);
    // The same width for keypad and history.
    setMinimumWidth(320);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(16, 12, 16, 16);
    spalte->setSpacing(10);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new Icon(QStringLiteral("calculate"), 24, &AppColors::primary));
    auto* titel = new QLabel(rechnerText(&AppLocalizations::extrasRechnerTitel, this));
    // Read out where it takes the typed keys.
    setAccessibleName(titel->text());
    titel->setObjectName(QStringLiteral("rechner-titel"));
    Typo::anwenden(titel, {18, QFont::Bold, &AppColors::textPrimary});
    titel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    kopf->addWidget(titel, 1);
    m_verlaufKnopf = new IconKnopf(QStringLiteral("history"), rechnerText(&AppLocalizations::rechnerVerlauf, this));
    m_verlaufKnopf->setObjectName(QStringLiteral("rechner-verlauf"));
    // Tab reaches the window's buttons; a click leaves the focus on the keypad, which takes the typed keys.
    m_verlaufKnopf->setFocusPolicy(Qt::TabFocus);
    connect(m_verlaufKnopf, &QAbstractButton::clicked, this, [this] { verlaufUmschalten(); });
    kopf->addWidget(m_verlaufKnopf);
    auto* zu = new IconKnopf(QStringLiteral("close"), rechnerText(&AppLocalizations::close, this));
    zu->setObjectName(QStringLiteral("rechner-schliessen"));
    zu->setFocusPolicy(Qt::TabFocus);
    connect(zu, &QAbstractButton::clicked, this, [this] { Navigator::schliessen(this); });
    kopf->addWidget(zu);
    spalte->addLayout(kopf);

    m_anzeige = new QWidget;
    auto* anzeige = new QVBoxLayout(m_anzeige);
    anzeige->setContentsMargins(0, 0, 0, 0);
    anzeige->setSpacing(2);
    m_oben = new QLabel;
    m_oben->setObjectName(QStringLiteral("rechner-oben"));
    m_oben->setTextFormat(Qt::PlainText);
    m_oben->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Typo::anwenden(m_oben, {16, QFont::Normal, &AppColors::textHint, false, 0, false, true});
    m_obenScroll = new QScrollArea;
    m_obenScroll->setObjectName(QStringLiteral("rechner-oben-scroll"));
    m_obenScroll->setFrameShape(QFrame::NoFrame);
    m_obenScroll->setWidgetResizable(true);
    m_obenScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_obenScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_obenScroll->setFocusPolicy(Qt::NoFocus);
    m_obenScroll->setWidget(m_oben);
    m_obenScroll->setFixedHeight(26);
    m_obenScroll->viewport()->setAutoFillBackground(false);
    m_oben->setAutoFillBackground(false);
    anzeige->addWidget(m_obenScroll);
    m_haupt = new QLabel;
    m_haupt->setObjectName(QStringLiteral("rechner-haupt"));
    m_haupt->setTextFormat(Qt::PlainText);
    m_haupt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_haupt->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_haupt->setFixedHeight(56);
    anzeige->addWidget(m_haupt);
    m_kopieren = new Knopf(rechnerText(&AppLocalizations::rechnerKopieren, this), Knopf::Art::text);
    m_kopieren->setObjectName(QStringLiteral("rechner-kopieren"));
    m_kopieren->setIconName(QStringLiteral("content_copy"));
    m_kopieren->setFocusPolicy(Qt::TabFocus);
    connect(m_kopieren, &QAbstractButton::clicked, this, [this] {
        Plattform::hole<Zwischenablage>().setzeText(rechnerAusdruckFormat(m_stand.text));
        melde(rechnerText(&AppLocalizations::rechnerKopiert, this));
    });
    anzeige->addWidget(m_kopieren, 0, Qt::AlignRight);
    spalte->addWidget(m_anzeige);

    m_koerper = new QStackedWidget;
    // The keypad.
    auto* tasten = new QWidget;
    auto* tastenSpalte = new QVBoxLayout(tasten);
    tastenSpalte->setContentsMargins(0, 0, 0, 0);
    tastenSpalte->setSpacing(8);
    auto* raster = new QGridLayout;
    raster->setSpacing(8);
    using K = RechnerTastenKnopf::Klasse;
    const struct
    {
        QString taste;
        K klasse;
    } reihen[5][4] = {
        {{QStringLiteral("AC"), K::loeschen},
         {QStringLiteral("()"), K::sonst},
         {QStringLiteral("%"), K::sonst},
         {rechnerRueck, K::sonst}},
        {{QStringLiteral("7"), K::ziffer},
         {QStringLiteral("8"), K::ziffer},
         {QStringLiteral("9"), K::ziffer},
         {rechnerGeteilt, K::rechenzeichen}},
        {{QStringLiteral("4"), K::ziffer},
         {QStringLiteral("5"), K::ziffer},
         {QStringLiteral("6"), K::ziffer},
         {rechnerMal, K::rechenzeichen}},
        {{QStringLiteral("1"), K::ziffer},
         {QStringLiteral("2"), K::ziffer},
         {QStringLiteral("3"), K::ziffer},
         {QStringLiteral("-"), K::rechenzeichen}},
        {{rechnerPlusMinus, K::sonst},
         {QStringLiteral("0"), K::ziffer},
         {QStringLiteral(","), K::ziffer},
         {QStringLiteral("+"), K::rechenzeichen}},
    };
    for (int z = 0; z < 5; ++z)
        for (int s = 0; s < 4; ++s) {
            auto* k = new RechnerTastenKnopf(reihen[z][s].taste, reihen[z][s].klasse);
            k->setObjectName(QStringLiteral("rechner-taste-") + reihen[z][s].taste);
            connect(k, &QAbstractButton::clicked, this, [this, k] { druck(k->taste()); });
            raster->addWidget(k, z, s);
            if (reihen[z][s].taste == QLatin1String("()"))
                m_klammerTaste = k;
        }
    tastenSpalte->addLayout(raster);
    auto* gleichTaste = new RechnerTastenKnopf(QStringLiteral("="), K::gleich);
    gleichTaste->setObjectName(QStringLiteral("rechner-taste-="));
    connect(gleichTaste, &QAbstractButton::clicked, this, [this] { druck(QStringLiteral("=")); });
    tastenSpalte->addWidget(gleichTaste);
    m_hinweisTasten = rechnerWarnBox(&m_hinweisTastenText);
    m_hinweisTasten->setObjectName(QStringLiteral("rechner-ungespeichert"));
    m_hinweisTastenText->setObjectName(QStringLiteral("rechner-ungespeichert-text"));
    tastenSpalte->addWidget(m_hinweisTasten);
    auto* vorrang = new QLabel(rechnerText(&AppLocalizations::rechnerVorrang, this));
    vorrang->setWordWrap(true);
    vorrang->setAlignment(Qt::AlignCenter);
    Typo::anwenden(vorrang, {12, QFont::Normal, &AppColors::textSecondary});
    tastenSpalte->addWidget(vorrang);
    tastenSpalte->addStretch();
    m_koerper->addWidget(tasten);

    // The history panel.
    auto* verlauf = new QWidget;
    auto* verlaufSpalte = new QVBoxLayout(verlauf);
    verlaufSpalte->setContentsMargins(0, 0, 0, 0);
    verlaufSpalte->setSpacing(8);
    m_laden = new Fortschrittsring(32);
    m_laden->setObjectName(QStringLiteral("rechner-verlauf-laedt"));
    verlaufSpalte->addWidget(m_laden, 0, Qt::AlignHCenter);
    m_hinweisVerlauf = rechnerWarnBox(&m_hinweisVerlaufText);
    m_hinweisVerlauf->setObjectName(QStringLiteral("rechner-verlauf-ungespeichert"));
    m_hinweisVerlaufText->setObjectName(QStringLiteral("rechner-verlauf-ungespeichert-text"));
    verlaufSpalte->addWidget(m_hinweisVerlauf);
    m_ladeFehler = rechnerWarnBox(&m_ladeFehlerText);
    m_ladeFehler->setObjectName(QStringLiteral("rechner-verlauf-fehler"));
    m_ladeFehlerText->setObjectName(QStringLiteral("rechner-verlauf-fehler-text"));
    verlaufSpalte->addWidget(m_ladeFehler);
    m_leer = new QWidget;
    m_leer->setObjectName(QStringLiteral("rechner-verlauf-leer"));
    m_leer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* leer = new QVBoxLayout(m_leer);
    leer->setSpacing(8);
    leer->addWidget(new Icon(QStringLiteral("history"), 40, &AppColors::textHint), 0, Qt::AlignHCenter);
    m_leerText = new QLabel;
    m_leerText->setObjectName(QStringLiteral("rechner-verlauf-leer-text"));
    m_leerText->setWordWrap(true);
    m_leerText->setAlignment(Qt::AlignCenter);
    Typo::anwenden(m_leerText, {15, QFont::Medium, &AppColors::textPrimary});
    leer->addWidget(m_leerText);
    auto* erklaerung = new QLabel(rechnerText(&AppLocalizations::rechnerVerlaufErklaerung, this));
    erklaerung->setWordWrap(true);
    erklaerung->setAlignment(Qt::AlignCenter);
    Typo::anwenden(erklaerung, {12, QFont::Normal, &AppColors::textSecondary});
    leer->addWidget(erklaerung);
    verlaufSpalte->addWidget(m_leer);
    m_modell = new RechnerVerlaufModell;
    m_modell->setParent(this);
    m_liste = new QListView;
    m_liste->setObjectName(QStringLiteral("rechner-verlauf-liste"));
    m_liste->setModel(m_modell);
    m_liste->setItemDelegate(new RechnerZeilenMaler(m_liste));
    m_liste->setFrameShape(QFrame::NoFrame);
    m_liste->setMouseTracking(true);
    // One stop: the arrows choose a row, Enter takes its result, Delete removes it.
    m_liste->setFocusPolicy(Qt::TabFocus);
    m_liste->installEventFilter(this);
    m_liste->setToolTip(rechnerText(&AppLocalizations::rechnerWeiterrechnen, this));
    m_liste->viewport()->setAutoFillBackground(false);
    m_liste->viewport()->installEventFilter(this);
    connect(m_liste, &QListView::clicked, this, [this](const QModelIndex& i) {
        const QPoint pos = m_klickPos;
        const QRect r = m_liste->visualRect(i);
        if (pos.x() >= r.right() - rechnerLoeschBreite)
            eintragLoeschen(i.row());
        else
            uebernehmen(i.row());
    });
    verlaufSpalte->addWidget(m_liste, 1);
    m_unten = new QWidget;
    auto* unten = new QHBoxLayout(m_unten);
    unten->setContentsMargins(0, 0, 0, 0);
    auto* weiter = new QLabel(rechnerText(&AppLocalizations::rechnerWeiterrechnen, this));
    weiter->setWordWrap(true);
    Typo::anwenden(weiter, {12, QFont::Normal, &AppColors::textSecondary});
    unten->addWidget(weiter, 1);
    auto* allesWeg =
        new Knopf(rechnerText(&AppLocalizations::rechnerAllesLoeschen, this), Knopf::Art::text, Knopf::Ton::fehler);
    allesWeg->setObjectName(QStringLiteral("rechner-alles-loeschen"));
    allesWeg->setIconName(QStringLiteral("cleaning_services"));
    allesWeg->setFocusPolicy(Qt::TabFocus);
    connect(allesWeg, &QAbstractButton::clicked, this, [this] { verlaufLeeren(); });
    unten->addWidget(allesWeg);
    verlaufSpalte->addWidget(m_unten);
    verlaufSpalte->addStretch();
    m_koerper->addWidget(verlauf);
    spalte->addWidget(m_koerper, 1);

    connect(&Thema::instanz(), &Thema::geaendert, this, [this] { aktualisieren(); });
    aktualisieren();
}

RechnerDialog::~RechnerDialog() = default;

QString RechnerDialog::anzeige() const
{
    return m_haupt->text();
}

void RechnerDialog::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    setFocus(Qt::OtherFocusReason);
}

void RechnerDialog::paintEvent(QPaintEvent*)
{
    // The dialog itself takes the typed keys: its focus shows around the display, or
    // around the history while that stands in its place.
    QWidget* teil = m_anzeige && m_anzeige->isVisible() ? m_anzeige : m_koerper;
    if (!teil || !teil->isVisible() || !Fokusring::sichtbar(this))
        return;
    QPainter p(this);
    const QRectF ort(teil->mapTo(this, QPoint(0, 0)), teil->size());
    Fokusring::malen(p, ort.adjusted(-6, -4, 6, 4), 10, this);
}

bool RechnerDialog::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_liste && e->type() == QEvent::FocusIn && !m_liste->currentIndex().isValid() && m_modell->rowCount() > 0)
        m_liste->setCurrentIndex(m_modell->index(0, 0));
    if (o == m_liste && e->type() == QEvent::KeyPress && m_liste->currentIndex().isValid()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const int zeile = m_liste->currentIndex().row();
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space) {
            uebernehmen(zeile);
            return true;
        }
        if (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace) {
            auto t = eintragLoeschen(zeile);
            Q_UNUSED(t);
            return true;
        }
    }
    if (o == m_liste->viewport() && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease))
        m_klickPos = static_cast<QMouseEvent*>(e)->position().toPoint();
    return QWidget::eventFilter(o, e);
}

void RechnerDialog::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    hauptZeileEinpassen();
}

QString RechnerDialog::fehlerText() const
{
    const AppLocalizations* l = AppLocalizations::of(this);
    if (!l || !m_fehler)
        return {};
    const QString zeichen = m_fehlerZeichen.value_or(QStringLiteral("?"));
    switch (*m_fehler) {
    case RechnerFehler::zuGross:
        return l->rechnerFehlerZuGross();
    case RechnerFehler::klammerOhneAnfang:
        return l->rechnerFehlerKlammerOhneAnfang();
    case RechnerFehler::klammerNichtGeschlossen:
        return l->rechnerFehlerKlammerOffen();
    case RechnerFehler::divisionDurchNull:
        return l->rechnerFehlerDurchNull();
    case RechnerFehler::unvollstaendig:
        return l->rechnerFehlerUnvollstaendig();
    case RechnerFehler::unerwartetesZeichen:
        return l->rechnerFehlerZeichen(zeichen);
    case RechnerFehler::keineZahl:
        return l->rechnerFehlerKeineZahl(zeichen);
    case RechnerFehler::zuTief:
        return l->rechnerFehlerZuTief();
    case RechnerFehler::zuLang:
        return l->rechnerFehlerZuLang();
    }
    return {};
}

QString RechnerDialog::hinweisText() const
{
    const AppLocalizations* l = AppLocalizations::of(this);
    const RechnerVerlaufStand& v = m_steuerung->stand();
    if (!l || v.ungespeichert <= 0)
        return {};
    QString t = v.ungespeichert == 1 ? l->rechnerEineNichtGespeichert() : l->rechnerNichtGespeichert(v.ungespeichert);
    if (v.letzteMeldung)
        t += QStringLiteral(" (") + serverText(*v.letzteMeldung) + QLatin1Char(')');
    return t;
}

bool RechnerDialog::verlaufOffen() const
{
    return m_steuerung->stand().offen;
}

int RechnerDialog::ungespeichert() const
{
    return m_steuerung->stand().ungespeichert;
}

QString RechnerDialog::serverText(const QString& meldung) const
{
    return meldung.isEmpty() ? rechnerText(&AppLocalizations::rechnerNichtErreichbar, this) : meldung;
}

void RechnerDialog::aktualisieren()
{
    const AppLocalizations* l = AppLocalizations::of(this);
    const RechnerVerlaufStand& v = m_steuerung->stand();
    m_liste->setAccessibleName(rechnerText(&AppLocalizations::rechnerVerlauf, this));
    m_verlaufKnopf->setIconName(v.offen ? QStringLiteral("calculate") : QStringLiteral("history"));
    m_verlaufKnopf->setFarbe(v.offen ? FarbRolle(&AppColors::accent) : FarbRolle(&AppColors::textSecondary));
    m_verlaufKnopf->setToolTip(v.offen ? rechnerText(&AppLocalizations::rechnerZurueck, this)
                                       : rechnerText(&AppLocalizations::rechnerVerlauf, this));
    m_anzeige->setVisible(!v.offen);
    m_koerper->setCurrentIndex(v.offen ? 1 : 0);

    const bool ergebnis = m_stand.nachErgebnis;
    m_oben->setText(ergebnis ? rechnerAusdruckFormat(m_letzterAusdruck.value_or(m_stand.text)) : QString());
    if (m_fehler) {
        m_haupt->setText(fehlerText());
        Typo::anwenden(m_haupt, {22, QFont::Normal, &AppColors::error, false, 0, false, true});
    } else {
        m_haupt->setText(m_stand.text.isEmpty() ? QStringLiteral("0") : rechnerAusdruckFormat(m_stand.text));
        Typo::anwenden(m_haupt, {44, QFont::Light, &AppColors::textPrimary, false, 0, false, true});
    }
    hauptZeileEinpassen();
    m_kopieren->setVisible(ergebnis && !m_fehler);

    const QString t = m_stand.text;
    const bool auf = m_stand.offeneKlammern() <= 0 || t.isEmpty() || t.endsWith(QLatin1Char('+'))
                     || t.endsWith(QLatin1Char('-')) || t.endsWith(rechnerMal) || t.endsWith(rechnerGeteilt)
                     || t.endsWith(QLatin1Char('('));
    m_klammerTaste->setText(auf ? QStringLiteral("(") : QStringLiteral(")"));

    const QString hinweis = hinweisText();
    m_hinweisTastenText->setText(hinweis);
    m_hinweisVerlaufText->setText(hinweis);
    m_hinweisTasten->setVisible(!hinweis.isEmpty());

    const bool nurLaden = v.laedt && !v.geladen;
    m_laden->setVisible(nurLaden);
    m_hinweisVerlauf->setVisible(!nurLaden && !hinweis.isEmpty());
    m_ladeFehler->setVisible(!nurLaden && v.ladeFehler.has_value());
    if (v.ladeFehler && l)
        m_ladeFehlerText->setText(l->rechnerVerlaufNichtLadbar(serverText(*v.ladeFehler)));
    const bool leer = v.eintraege.isEmpty();
    m_leer->setVisible(!nurLaden && leer && !v.ladeFehler);
    m_leerText->setText(v.ungespeichert > 0 ? rechnerText(&AppLocalizations::rechnerLeerWeilUngespeichert, this)
                                            : rechnerText(&AppLocalizations::rechnerLeer, this));
    m_modell->setzen(v.eintraege);
    m_liste->setVisible(!nurLaden && !leer);
    m_unten->setVisible(!nurLaden && !leer);
}

void RechnerDialog::hauptZeileEinpassen()
{
    // Shrunk to fit: the font gives way until the line fits the width.
    QFont f = m_haupt->font();
    const int ziel = m_fehler ? 22 : 44;
    f.setPixelSize(ziel);
    const int breite = std::max(40, m_haupt->width() - 4);
    // One measurement: the width grows with the size.
    const int breiteText = QFontMetrics(f).horizontalAdvance(m_haupt->text());
    if (breiteText > breite)
        f.setPixelSize(std::max(10, ziel * breite / breiteText));
    m_haupt->setFont(f);
}

std::optional<QString> RechnerDialog::tastatur(const QKeyEvent* e) const
{
    const int k = e->key();
    if (k == Qt::Key_Backspace)
        return rechnerRueck;
    if (k == Qt::Key_Return || k == Qt::Key_Enter)
        return QStringLiteral("=");
    if (k == Qt::Key_Delete)
        return QStringLiteral("AC");
    if (k == Qt::Key_Escape)
        return std::nullopt;
    if (e->modifiers() & Qt::KeypadModifier) {
        if (k >= Qt::Key_0 && k <= Qt::Key_9)
            return QString(QChar('0' + (k - Qt::Key_0)));
        switch (k) {
        case Qt::Key_Plus:
            return QStringLiteral("+");
        case Qt::Key_Minus:
            return QStringLiteral("-");
        case Qt::Key_Asterisk:
            return rechnerMal;
        case Qt::Key_Slash:
            return rechnerGeteilt;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return QStringLiteral(",");
        default:
            break;
        }
    }
    const QString text = e->text();
    if (text.isEmpty())
        return std::nullopt;
    if (text == QLatin1String("="))
        return QStringLiteral("=");
    if (text == QLatin1String("c") || text == QLatin1String("C"))
        return QStringLiteral("AC");
    const QString n = rechnerZeichenNormalisieren(text);
    static const QString erlaubt =
        QStringLiteral("0123456789,.+-") + rechnerMal + rechnerGeteilt + QStringLiteral("%()");
    if (n.size() == 1 && erlaubt.contains(n))
        return n;
    return std::nullopt;
}

void RechnerDialog::keyPressEvent(QKeyEvent* e)
{
    if (const std::optional<QString> taste = tastatur(e)) {
        druck(*taste);
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void RechnerDialog::druck(const QString& taste)
{
    if (taste == QLatin1String("=")) {
        gleich();
        return;
    }
    // The input stays as it is and says why.
    if (rechnerZuLang(m_stand, taste)) {
        m_fehler = RechnerFehler::zuLang;
        m_fehlerZeichen.reset();
        aktualisieren();
        return;
    }
    m_stand = rechnerTaste(m_stand, taste);
    m_fehler.reset();
    m_fehlerZeichen.reset();
    if (!m_stand.nachErgebnis)
        m_letzterAusdruck.reset();
    aktualisieren();
    QPointer<RechnerDialog> self(this);
    QTimer::singleShot(0, this, [this] {
        // Anchored at its right end.
        m_obenScroll->horizontalScrollBar()->setValue(m_obenScroll->horizontalScrollBar()->maximum());
    });
}

void RechnerDialog::gleich()
{
    const QString eingabe = m_stand.text;
    if (eingabe.isEmpty())
        return;
    const RechnerErgebnis e = rechnerAuswerten(eingabe);
    if (e.fehler) {
        m_fehler = e.fehler;
        m_fehlerZeichen = e.zeichen;
        aktualisieren();
        return;
    }
    m_fehler.reset();
    m_fehlerZeichen.reset();
    m_letzterAusdruck = eingabe;
    m_stand = RechnerStand::mitErgebnis(*e.wert);
    aktualisieren();
    merken(eingabe, *e.wert);
}

void RechnerDialog::merken(const QString& ausdruck, double wert)
{
    if (!rechnerIstRechnung(ausdruck))
        return;
    // Not awaited: the result stands whatever the server says.
    m_steuerung->merken(ausdruck, rechnerZahlFormat(wert));
}

QCoro::Task<> RechnerDialog::verlaufUmschalten()
{
    QPointer<RechnerDialog> self(this);
    auto t = m_steuerung->umschalten();
    co_await t;
    if (self)
        setFocus(Qt::OtherFocusReason);
}

void RechnerDialog::uebernehmen(int zeile)
{
    const QList<RechnerEintrag>& eintraege = m_steuerung->stand().eintraege;
    if (zeile < 0 || zeile >= eintraege.size())
        return;
    const QString roh = QString(eintraege.at(zeile).ergebnis).remove(QLatin1Char('.'));
    if (roh.isEmpty())
        return;
    m_stand = RechnerStand{roh, true};
    m_letzterAusdruck = eintraege.at(zeile).ausdruck;
    m_fehler.reset();
    m_fehlerZeichen.reset();
    m_steuerung->schliessen();
    aktualisieren();
    setFocus(Qt::OtherFocusReason);
}

QCoro::Task<> RechnerDialog::eintragLoeschen(int zeile)
{
    const QList<RechnerEintrag>& eintraege = m_steuerung->stand().eintraege;
    if (zeile < 0 || zeile >= eintraege.size())
        co_return;
    QPointer<RechnerDialog> self(this);
    const RechnerEintrag eintrag = eintraege.at(zeile);
    auto* frage = new MaterialDialog(rechnerText(&AppLocalizations::rechnerZeileLoeschenFrage, this));
    frage->setObjectName(QStringLiteral("rechner-zeile-loeschen-frage"));
    auto* inhalt = new QWidget;
    auto* l = new QVBoxLayout(inhalt);
    l->setContentsMargins(0, 0, 0, 0);
    auto* rechnung = new QLabel(rechnerAusdruckFormat(eintrag.ausdruck) + QStringLiteral("\n= ") + eintrag.ergebnis);
    rechnung->setTextFormat(Qt::PlainText);
    Typo::anwenden(rechnung, {20, QFont::Normal, &AppColors::textPrimary});
    l->addWidget(rechnung);
    auto* nie = new QLabel(rechnerText(&AppLocalizations::rechnerNichtRueckgaengig, this));
    nie->setWordWrap(true);
    Typo::anwenden(nie, {13, QFont::Normal, &AppColors::textSecondary});
    l->addWidget(nie);
    frage->setInhalt(inhalt);
    frage->addAktion(rechnerText(&AppLocalizations::cancel, this), Knopf::Art::text, false)
        ->setObjectName(QStringLiteral("rechner-frage-nein"));
    Knopf* ja = frage->addAktion(rechnerText(&AppLocalizations::fotoEditLoeschen, this), Knopf::Art::text, true);
    ja->setTon(Knopf::Ton::fehler);
    ja->setObjectName(QStringLiteral("rechner-frage-ja"));
    auto antwort = Navigator::von(this)->push<bool>(frage, Route::dialog());
    const std::optional<bool> jaGesagt = co_await antwort;
    if (!self || !jaGesagt.value_or(false))
        co_return;
    auto t = m_steuerung->loeschen(eintrag.id);
    co_await t;
}

QCoro::Task<> RechnerDialog::verlaufLeeren()
{
    QPointer<RechnerDialog> self(this);
    auto* frage = new MaterialDialog(rechnerText(&AppLocalizations::rechnerVerlaufLoeschenFrage, this),
                                     rechnerText(&AppLocalizations::rechnerVerlaufLoeschenText, this));
    frage->setObjectName(QStringLiteral("rechner-verlauf-loeschen-frage"));
    frage->addAktion(rechnerText(&AppLocalizations::cancel, this), Knopf::Art::text, false)
        ->setObjectName(QStringLiteral("rechner-frage-nein"));
    Knopf* ja = frage->addAktion(rechnerText(&AppLocalizations::fotoEditLoeschen, this), Knopf::Art::text, true);
    ja->setTon(Knopf::Ton::fehler);
    ja->setObjectName(QStringLiteral("rechner-frage-ja"));
    auto antwort = Navigator::von(this)->push<bool>(frage, Route::dialog());
    const std::optional<bool> jaGesagt = co_await antwort;
    if (!self || !jaGesagt.value_or(false))
        co_return;
    auto t = m_steuerung->leeren();
    co_await t;
}

void RechnerDialog::melde(const QString& text)
{
    SnackBarHost::zeigen(this, {.text = text, .dauerMs = 4000, .schluessel = QStringLiteral("rechner-meldung")});
}

QCoro::Task<> zeigeRechner(QWidget* kontext, RechnerSteuerung* steuerung)
{
    Navigator* nav = Navigator::von(kontext);
    if (!nav)
        co_return;
    auto* dialog = new RechnerDialog(steuerung);
    Route r = Route::dialog();
    r.maxBreite = 400;
    if (QWidget* fenster = nav->window())
        dialog->setMaximumHeight(static_cast<int>(fenster->height() * 0.88));
    auto t = nav->push<bool>(dialog, r);
    co_await t;
}

} // namespace norvana
