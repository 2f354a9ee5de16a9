#include "widgets/datenpruefung/DatenPruefungDialog.h"

#include "services/Dienste.h"
#include "toolkit/Fortschrittsbalken.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Karte.h"
#include "toolkit/Knopf.h"
#include "toolkit/Navigator.h"
#include "toolkit/Tastatur.h"
#include "toolkit/TextFeld.h"
#include "toolkit/Typo.h"
#include "toolkit/UmbruchLayout.h"
#include "utils/datenpruefung/DatenPruefungFalten.h"
#include "utils/StartFarben.h"
#include "utils/Zeitgeber.h"
#include "widgets/datenpruefung/DatenPruefungListe.h"
#include "widgets/termine/AuswahlZeile.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSet>
#include <QStyle>
#include <QScrollBar>
#include <QTimer>

namespace norvana {

namespace {

const QString kStrasse = QStringLiteral("strasse");
const QString kHausnummer = QStringLiteral("hausnummer");
const QString kPlz = QStringLiteral("plz");
const QString kOrt = QStringLiteral("ort");

// The progress caption stands before the bar when it fits in a third of the
// width (plus a little room), else above it.
class FortschrittZeile final : public QWidget
{
public:
    FortschrittZeile(const QString& text, double wert, QWidget* parent) : QWidget(parent)
    {
        m_text = Typo::textZeile(this, TextStil{12, QFont::Medium, &StartFarben::textMuted});
        m_text->setWordWrap(false);
        m_text->setText(text);
        m_balken = new Fortschrittsbalken(this);
        m_balken->setFarben(&StartFarben::progress, &StartFarben::progressTrack);
        m_balken->setWert(wert);
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Fixed);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }

    bool oben(int breite) const
    {
        if (m_text->text().isEmpty())
            return false;
        const QFontMetrics fm(m_text->font());
        return fm.horizontalAdvance(m_text->text()) + 10 > breite * 2 / 3;
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override
    {
        const int zeile = m_text->text().isEmpty() ? 4 : QFontMetrics(m_text->font()).height();
        return oben(breite) ? zeile + 6 + 4 : std::max(zeile, 4);
    }
    QSize sizeHint() const override { return {240, heightForWidth(240)}; }
    QSize minimumSizeHint() const override { return {16, 4}; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        const int b = width();
        const int zeile = m_text->text().isEmpty() ? 0 : QFontMetrics(m_text->font()).height();
        const int textBreite =
            m_text->text().isEmpty() ? 0 : QFontMetrics(m_text->font()).horizontalAdvance(m_text->text()) + 2;
        QRect textRect;
        QRect balkenRect;
        if (oben(b)) {
            textRect = QRect(0, 0, b, zeile);
            balkenRect = QRect(0, zeile + 6, b, 4);
        } else {
            const int abstand = textBreite > 0 ? 10 : 0;
            textRect = QRect(0, 0, textBreite, std::max(zeile, 4));
            balkenRect = QRect(textBreite + abstand, (std::max(zeile, 4) - 4) / 2, b - textBreite - abstand, 4);
        }
        m_text->setGeometry(QStyle::visualRect(layoutDirection(), rect(), textRect));
        m_balken->setGeometry(QStyle::visualRect(layoutDirection(), rect(), balkenRect));
    }

private:
    QLabel* m_text;
    Fortschrittsbalken* m_balken;
};

QString resendText(const QString& erneut, int warten)
{
    if (warten <= 0)
        return erneut;
    return erneut + QStringLiteral(" (") + QString::number(warten / 60) + u':'
           + QStringLiteral("%1").arg(warten % 60, 2, 10, QLatin1Char('0')) + u')';
}

// Spaces in a target as no-break spaces, so it never breaks across lines.
QString ohneUmbruch(QString text)
{
    return text.replace(u' ', QChar(0x00A0));
}

void streckenBreit(QWidget* w)
{
    w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    w->setMinimumHeight(48);
}

} // namespace

struct DatenPruefungDialog::Teile
{
    QWidget* koerper = nullptr;
    // Everything that rests while a request runs.
    QList<QPointer<QWidget>> sperrbar;
    QList<QPointer<Knopf>> arbeitend;
    QList<QPointer<Fortschrittsring>> ringe;
    QPointer<QWidget> meldung;
    QPointer<QLabel> meldungText;
    QPointer<QWidget> codeMeldung;
    QPointer<Knopf> codeOk;
    QPointer<Knopf> erneut;
    QString erneutText;
    QHash<QString, QPointer<AuswahlZeile>> wahlZeilen;
    QPointer<DatenPruefungListe> liste;
};

DatenPruefungDialog::DatenPruefungDialog(DatenPruefungAnfrage anfrage, QWidget* parent)
    : NachfrageRahmen(parent), m_s(new DatenPruefungSteuerung(std::move(anfrage), this)), m_teile(new Teile)
{
    setObjectName(QStringLiteral("daten-pruefung-fenster"));
    connect(m_s, &DatenPruefungSteuerung::neuBauen, this, &DatenPruefungDialog::_neuBauen);
    connect(m_s, &DatenPruefungSteuerung::geaendert, this, &DatenPruefungDialog::_auffrischen);
    connect(m_s, &DatenPruefungSteuerung::getickt, this, &DatenPruefungDialog::_tick);
    connect(m_s, &DatenPruefungSteuerung::geschlossen, this,
            [this](DatenPruefungEnde ende) { Navigator::schliessen(this, QVariant::fromValue(ende)); });
    _bauen();
}

DatenPruefungDialog::~DatenPruefungDialog()
{
    // The state goes first: no reply or timer reaches a half-destroyed view.
    delete m_s;
    m_s = nullptr;
    delete m_teile;
}

// ---- operations: the state's ----

void DatenPruefungDialog::_los()
{
    m_s->_los();
}

QCoro::Task<> DatenPruefungDialog::_antworten(bool ja)
{
    return m_s->_antworten(ja);
}

void DatenPruefungDialog::_nein()
{
    m_s->_nein();
}

void DatenPruefungDialog::_zurueck()
{
    m_s->_zurueck();
}

void DatenPruefungDialog::_andere()
{
    m_s->_andere();
}

QCoro::Task<> DatenPruefungDialog::_codePruefen()
{
    return m_s->_codePruefen();
}

QCoro::Task<> DatenPruefungDialog::_codeErneut()
{
    return m_s->_codeErneut();
}

void DatenPruefungDialog::_zu(DatenPruefungEnde ende)
{
    m_s->_zu(ende);
}

void DatenPruefungDialog::_neuBauen(bool neueSeite)
{
    // Keep the reading position on the same page; a new page starts at the top.
    QScrollArea* rolle = findChild<QScrollArea*>();
    const int position = rolle ? rolle->verticalScrollBar()->value() : 0;
    _bauen();
    if (neueSeite)
        _nachOben();
    else if (rolle)
        QTimer::singleShot(0, rolle, [rolle, position] { rolle->verticalScrollBar()->setValue(position); });
}

void DatenPruefungDialog::_tick()
{
    // Only the resend button counts down; nothing else changes, so nothing is laid out again.
    if (m_teile->erneut) {
        m_teile->erneut->setText(resendText(m_teile->erneutText, m_s->warten()));
        m_teile->erneut->setEnabled(m_s->warten() <= 0 && !m_s->sendet());
    }
}

void DatenPruefungDialog::_nachOben()
{
    QPointer<QScrollArea> rolle = findChild<QScrollArea*>();
    if (!rolle)
        return;
    QTimer::singleShot(0, rolle, [rolle] {
        if (rolle && rolle->verticalScrollBar()->value() > 0)
            rolle->verticalScrollBar()->setValue(0);
    });
}

// ---- views ----

QString DatenPruefungDialog::_text(const char* key) const
{
    return m_s->text(key);
}

const DatenPruefungEingabe* DatenPruefungDialog::_eingabe() const
{
    return m_s->eingabe();
}

Qt::LayoutDirection DatenPruefungDialog::_wertRichtung(const QString& wert) const
{
    if (m_s->anfrage().rtl && !hatRtlSchrift(wert))
        return Qt::LeftToRight;
    return m_s->anfrage().rtl ? Qt::RightToLeft : Qt::LeftToRight;
}

void DatenPruefungDialog::_bauen()
{
    setLayoutDirection(m_s->anfrage().rtl ? Qt::RightToLeft : Qt::LeftToRight);
    if (m_teile->koerper)
        delete m_teile->koerper;
    *m_teile = Teile{};
    auto* koerper = new QWidget(this);
    koerper->setObjectName(QStringLiteral("dp-koerper"));
    auto* l = new QVBoxLayout(koerper);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    m_teile->koerper = koerper;
    switch (m_s->ansicht()) {
    case Ansicht::start:
        _anfangTeil(l);
        break;
    case Ansicht::frage:
    case Ansicht::eingabe:
    case Ansicht::code:
        _frageTeil(l);
        break;
    case Ansicht::fertig:
        _fertigTeil(l);
        break;
    }
    inhalt()->addWidget(koerper);
    koerper->show();
    _auffrischen();
    hoeheNeu();
}

void DatenPruefungDialog::_auffrischen()
{
    for (const QPointer<QWidget>& w : m_teile->sperrbar)
        if (w)
            w->setEnabled(!m_s->sendet());
    for (int i = 0; i < m_teile->arbeitend.size(); ++i) {
        Knopf* k = m_teile->arbeitend[i];
        Fortschrittsring* ring = m_teile->ringe.value(i);
        if (!k || !ring)
            continue;
        k->setIconName(m_s->sendet() ? QString() : QStringLiteral("check"));
        ring->setVisible(m_s->sendet());
        ring->move(16, (k->height() - ring->height()) / 2);
    }
    if (m_teile->meldung) {
        m_teile->meldung->setVisible(m_s->meldung().has_value());
        if (m_teile->meldungText)
            m_teile->meldungText->setText(m_s->meldung().value_or(QString()));
    }
    if (m_teile->codeMeldung && m_s->anfrage().schritt) {
        const auto& code = m_s->anfrage().schritt->code;
        m_teile->codeMeldung->setVisible(code && code->meldung && code->meldung != m_s->meldung());
    }
    if (m_teile->codeOk)
        m_teile->codeOk->setEnabled(!m_s->sendet() && m_s->codeFeld().trimmed().size() == 6);
    if (m_teile->erneut) {
        m_teile->erneut->setText(resendText(m_teile->erneutText, m_s->warten()));
        m_teile->erneut->setEnabled(m_s->warten() <= 0 && !m_s->sendet());
    }
    for (auto it = m_teile->wahlZeilen.cbegin(); it != m_teile->wahlZeilen.cend(); ++it)
        if (it.value())
            it.value()->setGewaehlt(m_s->wahl() == it.key());
    if (m_teile->liste) {
        if (m_s->listeLaedt())
            m_teile->liste->setLaedt(true);
        m_teile->liste->setZustand(m_s->wahl(), !m_s->sendet());
    }
    hoeheNeu();
}

QWidget* DatenPruefungDialog::_titel(const QString& icon, const QString& text, const QString& key)
{
    auto* zeile = new QWidget;
    zeile->setObjectName(key);
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    l->addWidget(new Icon(icon, 26, &StartFarben::accent), 0, Qt::AlignTop);
    QLabel* t = Typo::textZeile(zeile, TextStil{19, QFont::Bold, &StartFarben::text});
    t->setText(text);
    l->addWidget(t, 1);
    return zeile;
}

Knopf* DatenPruefungDialog::_vollKnopf(const QString& key, const QString& text, bool arbeitend)
{
    auto* k = new Knopf(text, Knopf::Art::gefuellt);
    k->setObjectName(key);
    streckenBreit(k);
    m_teile->sperrbar.append(k);
    if (arbeitend) {
        k->setIconName(QStringLiteral("check"));
        auto* ring = new Fortschrittsring(18, k);
        ring->hide();
        m_teile->arbeitend.append(k);
        m_teile->ringe.append(ring);
    }
    return k;
}

QWidget* DatenPruefungDialog::_meldungZeile(const QString& key, const QString& text)
{
    auto* zeile = new QWidget;
    zeile->setObjectName(key);
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    l->addWidget(new Icon(QStringLiteral("error_outline"), 20, &FarbSchema::error), 0, Qt::AlignTop);
    QLabel* t = Typo::textZeile(zeile, TextStil{14, QFont::Medium, &FarbSchema::error});
    t->setObjectName(key + QStringLiteral("-text"));
    t->setText(text);
    l->addWidget(t, 1);
    return zeile;
}

QWidget* DatenPruefungDialog::_unten(QWidget* zurueck)
{
    auto* zeile = new QWidget;
    auto* l = new QHBoxLayout(zeile);
    l->setContentsMargins(0, 0, 0, 0);
    if (zurueck)
        l->addWidget(zurueck);
    l->addStretch(1);
    auto* spaeter = new Knopf(_text("spaeter"), Knopf::Art::text);
    spaeter->setObjectName(QStringLiteral("dp-spaeter"));
    // Always usable, also while a request runs.
    connect(spaeter, &QAbstractButton::clicked, this, [this] { _zu(DatenPruefungEnde::spaeter); });
    Tastatur::alsWegZurueck(spaeter);
    l->addWidget(spaeter);
    return zeile;
}

QLabel* DatenPruefungDialog::_leise(const QString& text)
{
    QLabel* t = Typo::textZeile(nullptr, TextStil{12, QFont::Normal, &StartFarben::textMuted});
    t->setText(text);
    return t;
}

QLabel* DatenPruefungDialog::_absatz(const QString& text)
{
    QLabel* t = Typo::textZeile(nullptr, TextStil{14, QFont::Normal, &StartFarben::textMuted});
    t->setText(text);
    return t;
}

QLabel* DatenPruefungDialog::_legende(const QString& text)
{
    QLabel* t = Typo::textZeile(nullptr, TextStil{14, QFont::Bold, &StartFarben::text});
    t->setText(text);
    return t;
}

void DatenPruefungDialog::_anfangTeil(QVBoxLayout* l)
{
    l->addWidget(_titel(QStringLiteral("checklist"), _text("titel"), QStringLiteral("dp-titel")));
    if (auto bitte = m_s->eintrag("bitte"))
        l->addWidget(_absatz(*bitte));
    if (auto ablauf = m_s->eintrag("ablauf"))
        l->addWidget(_absatz(*ablauf));
    Knopf* los = _vollKnopf(QStringLiteral("dp-los"), _text("los"), false);
    connect(los, &QAbstractButton::clicked, this, [this] { _los(); });
    l->addWidget(los);
    l->addWidget(_unten(nullptr));
}

void DatenPruefungDialog::_frageTeil(QVBoxLayout* l)
{
    l->addWidget(_titel(QStringLiteral("checklist"), _text("titel"), QStringLiteral("dp-titel")));
    if (!m_s->anfrage().schritt)
        return;
    const DatenPruefungSchritt& s = *m_s->anfrage().schritt;
    l->addWidget(_fortschritt(s));
    if (m_s->ansicht() == Ansicht::code) {
        _codeTeil(l);
        return;
    }
    QLabel* frage = Typo::textZeile(nullptr, TextStil{16, QFont::DemiBold, &StartFarben::text}, "dp-frage");
    frage->setText(s.frage);
    l->addWidget(frage);
    if (s.unter && (m_s->ansicht() == Ansicht::frage || s.modus == QStringLiteral("eingabe")))
        l->addWidget(_absatz(*s.unter));
    if (auto kasten = s.kasten())
        l->addWidget(_kasten(*kasten, s));
    if (m_s->ansicht() == Ansicht::frage)
        _antwortTeil(l);
    else
        _eingabeTeil(l);
}

QWidget* DatenPruefungDialog::_fortschritt(const DatenPruefungSchritt& s)
{
    const double wert = s.von > 0 ? std::clamp(double(s.nr - 1) / double(s.von), 0.0, 1.0) : 0.0;
    auto* w = new FortschrittZeile(s.fortschritt, wert, nullptr);
    w->setObjectName(QStringLiteral("dp-fortschritt"));
    return w;
}

QWidget* DatenPruefungDialog::_kasten(const QString& wert, const DatenPruefungSchritt& s)
{
    auto* kasten = new Karte(Karte::Art::kachel);
    kasten->setObjectName(QStringLiteral("dp-wert"));
    kasten->setRadius(14);
    const bool telefon = s.eingabe && s.eingabe->typ == QStringLiteral("telefon");
    QString gezeigt = wert;
    if (telefon)
        gezeigt = ohneUmbruch(gezeigt);
    else
        gezeigt.replace(u'@', QStringLiteral("@\u200B"));
    QLabel* t = Typo::textZeile(kasten, TextStil{20, QFont::Bold, &StartFarben::text}, "dp-wert-text");
    t->setText(gezeigt);
    t->setLayoutDirection(_wertRichtung(wert));
    t->setAlignment((m_s->anfrage().rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
    kasten->inhalt()->addWidget(t);
    return kasten;
}

void DatenPruefungDialog::_antwortTeil(QVBoxLayout* l)
{
    const DatenPruefungSchritt& s = *m_s->anfrage().schritt;
    if (s.ja) {
        Knopf* ja = _vollKnopf(QStringLiteral("dp-ja"), *s.ja, true);
        connect(ja, &QAbstractButton::clicked, this, [this] { _antworten(true); });
        l->addWidget(ja);
    }
    if (s.nein) {
        auto* nein = new Knopf(*s.nein, Knopf::Art::umrandet);
        nein->setObjectName(QStringLiteral("dp-nein"));
        nein->setIconName(QStringLiteral("edit"));
        streckenBreit(nein);
        m_teile->sperrbar.append(nein);
        connect(nein, &QAbstractButton::clicked, this, [this] { _nein(); });
        l->addWidget(nein);
    }
    m_teile->meldung = _meldungZeile(QStringLiteral("dp-meldung"), QString());
    m_teile->meldungText = m_teile->meldung->findChild<QLabel*>(QStringLiteral("dp-meldung-text"));
    l->addWidget(m_teile->meldung);
    l->addWidget(_unten(nullptr));
}

void DatenPruefungDialog::_eingabeTeil(QVBoxLayout* l)
{
    const DatenPruefungSchritt& s = *m_s->anfrage().schritt;
    const DatenPruefungEingabe* e = _eingabe();
    const QString typ = e ? e->typ : QStringLiteral("text");
    QWidget* feld = nullptr;
    if (e && typ == QStringLiteral("wahl"))
        feld = _wahlFeld(*e);
    else if (e && typ == QStringLiteral("liste"))
        feld = _listenFeld(*e);
    else if (e && typ == QStringLiteral("adresse"))
        feld = _adressFelder(*e);
    else
        feld = _textFeld(e);
    auto* huelle = new QWidget;
    huelle->setObjectName(QStringLiteral("dp-eingabe-") + s.id);
    auto* hl = new QVBoxLayout(huelle);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(feld);
    l->addWidget(huelle);

    m_teile->meldung = _meldungZeile(QStringLiteral("dp-meldung"), QString());
    m_teile->meldungText = m_teile->meldung->findChild<QLabel*>(QStringLiteral("dp-meldung-text"));
    l->addWidget(m_teile->meldung);
    Knopf* speichern = _vollKnopf(QStringLiteral("dp-speichern"), _text("speichern"), true);
    connect(speichern, &QAbstractButton::clicked, this, [this] { _antworten(false); });
    l->addWidget(speichern);
    Knopf* zurueck = nullptr;
    if (s.zurueckMoeglich && s.modus != QStringLiteral("eingabe")) {
        zurueck = new Knopf(_text("zurueck"), Knopf::Art::text);
        zurueck->setObjectName(QStringLiteral("dp-zurueck"));
        m_teile->sperrbar.append(zurueck);
        connect(zurueck, &QAbstractButton::clicked, this, [this] { _zurueck(); });
    }
    l->addWidget(_unten(zurueck));
}

QWidget* DatenPruefungDialog::_textFeld(const DatenPruefungEingabe* e)
{
    const QString typ = e ? e->typ : QStringLiteral("text");
    auto* spalte = new QWidget;
    auto* l = new QVBoxLayout(spalte);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    auto* feld = new TextFeld(e ? e->etikett : QString());
    feld->setObjectName(QStringLiteral("dp-feld"));
    if (e && e->muster)
        feld->setHinweis(*e->muster);
    QLineEdit* zeile = feld->zeile();
    if (e && e->max && *e->max > 0)
        zeile->setMaxLength(int(std::min<qint64>(*e->max, 32767)));
    feld->setText(m_s->wertFeld());
    Qt::InputMethodHints hinweise = Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    if (typ == QStringLiteral("telefon"))
        hinweise |= Qt::ImhDialableCharactersOnly;
    else if (typ == QStringLiteral("email"))
        hinweise |= Qt::ImhEmailCharactersOnly;
    else if (typ == QStringLiteral("datum"))
        hinweise |= Qt::ImhDate | Qt::ImhTime;
    else if (typ == QStringLiteral("text"))
        hinweise = Qt::ImhNone;
    zeile->setInputMethodHints(hinweise);
    const bool technisch =
        typ == QStringLiteral("telefon") || typ == QStringLiteral("email") || typ == QStringLiteral("datum");
    if (m_s->anfrage().rtl && technisch) {
        zeile->setLayoutDirection(Qt::LeftToRight);
        zeile->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    }
    connect(feld, &TextFeld::textChanged, this, [this](const QString& t) { m_s->setWertFeld(t); });
    connect(feld, &TextFeld::returnPressed, this, [this] { _antworten(false); });
    m_teile->sperrbar.append(feld);
    l->addWidget(feld);
    if (e && e->hinweis) {
        QLabel* h = _leise(*e->hinweis);
        h->setObjectName(QStringLiteral("dp-hinweis"));
        l->addWidget(h);
    }
    QPointer<QLineEdit> fokus(zeile);
    QTimer::singleShot(0, zeile, [fokus] {
        if (fokus && fokus->isVisible())
            fokus->setFocus(Qt::OtherFocusReason);
    });
    return spalte;
}

QWidget* DatenPruefungDialog::_wahlFeld(const DatenPruefungEingabe& e)
{
    auto* spalte = new QWidget;
    auto* l = new QVBoxLayout(spalte);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    if (e.legende)
        l->addWidget(_legende(*e.legende));
    auto* gruppe = new AuswahlGruppe(spalte);
    for (const DatenPruefungWahl& w : e.optionen) {
        auto* zeile = new AuswahlZeile(QStringLiteral("dp-wahl-") + w.wert, QString(), gruppe);
        zeile->setzen(w.text);
        const QString wert = w.wert;
        connect(zeile, &QAbstractButton::clicked, this, [this, wert] { _wahlSetzen(wert); });
        gruppe->layout()->addWidget(zeile);
        m_teile->wahlZeilen.insert(w.wert, zeile);
        m_teile->sperrbar.append(zeile);
    }
    l->addWidget(gruppe);
    if (e.hinweis)
        l->addWidget(_leise(*e.hinweis));
    return spalte;
}

void DatenPruefungDialog::_wahlSetzen(const QString& wert)
{
    m_s->setWahl(wert);
}

QWidget* DatenPruefungDialog::_listenFeld(const DatenPruefungEingabe& e)
{
    auto* spalte = new QWidget;
    auto* l = new QVBoxLayout(spalte);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    if (e.legende)
        l->addWidget(_legende(*e.legende));
    auto* suchReihe = new QHBoxLayout;
    suchReihe->setSpacing(8);
    auto* suche = new TextFeld(e.etikett);
    suche->setObjectName(QStringLiteral("dp-suche"));
    suche->setPrefixIcon(QStringLiteral("search"));
    suche->setText(m_s->suche());
    m_teile->sperrbar.append(suche);
    suchReihe->addWidget(suche, 1);
    auto* suchen = new Knopf(e.suchen.value_or(_text("suchen")), Knopf::Art::tonal);
    suchen->setObjectName(QStringLiteral("dp-suchen"));
    m_teile->sperrbar.append(suchen);
    suchReihe->addWidget(suchen);
    l->addLayout(suchReihe);
    if (e.hinweis)
        l->addWidget(_leise(*e.hinweis));

    const QList<DatenPruefungWahl> quelle =
        !e.optionen.isEmpty() ? e.optionen : m_s->liste().value_or(QList<DatenPruefungWahl>{});
    const QString leerText = quelle.isEmpty() ? _text("fehler") : e.keineTreffer.value_or(_text("keine_treffer"));
    auto* liste = new DatenPruefungListe(quelle, leerText, m_s->listeLaedt());
    liste->setSuche(m_s->suche());
    m_teile->liste = liste;
    connect(liste, &DatenPruefungListe::gewaehlt, this, [this](const QString& wert) { _wahlSetzen(wert); });
    connect(suche, &TextFeld::textChanged, this, [this, liste](const QString& t) {
        m_s->setSuche(t);
        liste->setSuche(t);
    });
    // Enter and the search button only put the keyboard away: the list filters while typing.
    connect(suche, &TextFeld::returnPressed, suche, [suche] { suche->zeile()->clearFocus(); });
    connect(suchen, &QAbstractButton::clicked, suche, [suche] { suche->zeile()->clearFocus(); });
    l->addWidget(liste);
    return spalte;
}

QWidget* DatenPruefungDialog::_adressFelder(const DatenPruefungEingabe& e)
{
    auto* spalte = new QWidget;
    auto* l = new QVBoxLayout(spalte);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    if (e.hinweis)
        l->addWidget(_absatz(*e.hinweis));
    QHash<QString, const DatenPruefungFeld*> nachName;
    for (const DatenPruefungFeld& f : e.felder)
        nachName.insert(f.name, &f);
    const auto feldBauen = [this](const DatenPruefungFeld& f) {
        auto* feld = new TextFeld(f.etikett);
        feld->setObjectName(QStringLiteral("dp-feld-") + f.name);
        QLineEdit* zeile = feld->zeile();
        if (f.max && *f.max > 0)
            zeile->setMaxLength(int(std::min<qint64>(*f.max, 32767)));
        feld->setText(m_s->feld(f.name));
        zeile->setInputMethodHints(f.istPlz ? Qt::ImhDigitsOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText
                                            : Qt::ImhNoPredictiveText);
        if (m_s->anfrage().rtl) {
            zeile->setLayoutDirection(Qt::LeftToRight);
            zeile->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        }
        const QString name = f.name;
        connect(feld, &TextFeld::textChanged, this, [this, name](const QString& t) { m_s->setFeld(name, t); });
        m_teile->sperrbar.append(feld);
        return feld;
    };
    QSet<QString> gelegt;
    const auto paar = [&](const QString& a, const QString& b, int sa, int sb) {
        if (!nachName.contains(a) || !nachName.contains(b))
            return;
        auto* reihe = new QHBoxLayout;
        reihe->setSpacing(10);
        reihe->addWidget(feldBauen(*nachName.value(a)), sa);
        reihe->addWidget(feldBauen(*nachName.value(b)), sb);
        l->addLayout(reihe);
        gelegt << a << b;
    };
    paar(kStrasse, kHausnummer, 7, 3);
    paar(kPlz, kOrt, 4, 6);
    for (const DatenPruefungFeld& f : e.felder)
        if (!gelegt.contains(f.name))
            l->addWidget(feldBauen(f));
    return spalte;
}

void DatenPruefungDialog::_codeTeil(QVBoxLayout* l)
{
    const DatenPruefungCode& c = *m_s->anfrage().schritt->code;
    QString erklaerung = c.text;
    if (!c.ziel.isEmpty())
        erklaerung.replace(c.ziel, ohneUmbruch(c.ziel));
    QLabel* text = Typo::textZeile(nullptr, TextStil{15, QFont::Bold, &StartFarben::text}, "dp-code-text");
    text->setText(erklaerung);
    l->addWidget(text);
    m_teile->meldung = _meldungZeile(QStringLiteral("dp-meldung"), QString());
    m_teile->meldungText = m_teile->meldung->findChild<QLabel*>(QStringLiteral("dp-meldung-text"));
    if (c.eingabe) {
        auto* feld = new TextFeld(c.etikett);
        feld->setObjectName(QStringLiteral("dp-code"));
        feld->setHinweis(QStringLiteral("••••••"));
        QLineEdit* zeile = feld->zeile();
        zeile->setMaxLength(6);
        zeile->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), zeile));
        zeile->setAlignment(Qt::AlignCenter);
        zeile->setLayoutDirection(Qt::LeftToRight);
        zeile->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText);
        QFont gross = zeile->font();
        gross.setPixelSize(24);
        gross.setBold(true);
        gross.setLetterSpacing(QFont::AbsoluteSpacing, 6);
        zeile->setFont(gross);
        feld->setText(m_s->codeFeld());
        m_teile->sperrbar.append(feld);
        connect(feld, &TextFeld::textChanged, m_s, &DatenPruefungSteuerung::setCodeFeld);
        l->addWidget(feld);
        l->addWidget(m_teile->meldung);
        Knopf* ok = _vollKnopf(QStringLiteral("dp-code-ok"), c.knopf, true);
        m_teile->codeOk = ok;
        connect(ok, &QAbstractButton::clicked, this, [this] { _codePruefen(); });
        l->addWidget(ok);
        QPointer<QLineEdit> fokus(zeile);
        QTimer::singleShot(0, zeile, [fokus] {
            if (fokus && fokus->isVisible())
                fokus->setFocus(Qt::OtherFocusReason);
        });
    } else {
        l->addWidget(m_teile->meldung);
        if (c.meldung) {
            m_teile->codeMeldung = _meldungZeile(QStringLiteral("dp-code-meldung"), *c.meldung);
            l->addWidget(m_teile->codeMeldung);
        }
    }
    auto* erneut = new Knopf(c.erneut, Knopf::Art::text);
    erneut->setObjectName(QStringLiteral("dp-code-erneut"));
    erneut->setIconName(QStringLiteral("refresh"));
    m_teile->erneut = erneut;
    m_teile->erneutText = c.erneut;
    connect(erneut, &QAbstractButton::clicked, this, [this] { _codeErneut(); });
    l->addWidget(erneut, 0, Qt::AlignLeading);
    auto* andere = new Knopf(c.andere, Knopf::Art::text);
    andere->setObjectName(QStringLiteral("dp-code-andere"));
    andere->setIconName(QStringLiteral("edit"));
    m_teile->sperrbar.append(andere);
    connect(andere, &QAbstractButton::clicked, this, [this] { _andere(); });
    l->addWidget(andere, 0, Qt::AlignLeading);
    l->addWidget(_unten(nullptr));
}

void DatenPruefungDialog::_fertigTeil(QVBoxLayout* l)
{
    const DatenPruefungFertig& f = *m_s->anfrage().fertig;
    l->addWidget(_titel(QStringLiteral("check_circle"), f.titel, QStringLiteral("dp-fertig")));
    if (!f.text.isEmpty())
        l->addWidget(_absatz(f.text));
    if (!f.aenderungen.isEmpty()) {
        if (f.listeTitel)
            l->addWidget(_legende(*f.listeTitel));
        for (int i = 0; i < f.aenderungen.size(); ++i) {
            const DatenPruefungAenderung& a = f.aenderungen[i];
            auto* kasten = new Karte(Karte::Art::kachel);
            kasten->setObjectName(QStringLiteral("dp-aenderung-") + QString::number(i));
            kasten->setRadius(12);
            kasten->setInnenabstand(12);
            QLabel* feld = Typo::textZeile(kasten, TextStil{12, QFont::Normal, &StartFarben::textMuted});
            feld->setText(a.feld);
            kasten->inhalt()->addWidget(feld);
            auto* reihe = new QWidget(kasten);
            auto* umbruch = new UmbruchLayout(
                {.abstand = 8, .zeilenAbstand = 4, .spiegeln = false, .teilBreiteHoechstens = 120}, reihe);
            const auto wertLabel = [this, reihe](const QString& wert, bool alt) {
                const bool leer = wert.trimmed().isEmpty();
                TextStil stil = alt ? TextStil{15, QFont::Normal, &StartFarben::textMuted}
                                    : TextStil{15, QFont::Bold, &StartFarben::text};
                stil.durchgestrichen = alt && !leer;
                QLabel* t = Typo::textZeile(reihe, stil);
                t->setWordWrap(false);
                t->setText(leer ? QStringLiteral("—") : wert);
                t->setLayoutDirection(_wertRichtung(wert));
                return t;
            };
            QLabel* alt = wertLabel(a.alt, true);
            alt->setObjectName(QStringLiteral("dp-aenderung-") + QString::number(i) + QStringLiteral("-alt"));
            umbruch->addWidget(alt);
            umbruch->addWidget(new Icon(QStringLiteral("arrow_forward"), 18, &StartFarben::textMuted, reihe));
            QLabel* neu = wertLabel(a.neu, false);
            neu->setObjectName(QStringLiteral("dp-aenderung-") + QString::number(i) + QStringLiteral("-neu"));
            umbruch->addWidget(neu);
            kasten->inhalt()->addWidget(reihe);
            l->addWidget(kasten);
        }
    }
    if (f.linkZu)
        l->addWidget(_leise(*f.linkZu));
    Knopf* zu = _vollKnopf(QStringLiteral("dp-schliessen"), f.schliessen, false);
    connect(zu, &QAbstractButton::clicked, this, [this] { _zu(DatenPruefungEnde::fertig); });
    Tastatur::alsWegZurueck(zu);
    l->addWidget(zu);
}

} // namespace norvana
