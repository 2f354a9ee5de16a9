#include "screens/befreiung/BefreiungAntragScreen.h"

#include "l10n/AppLocalizations.h"
#include "models/befreiung/BefreiungSchritt.h"
#include "services/Dienste.h"
#include "toolkit/Navigator.h"
#include "toolkit/Spalte.h"
#include "toolkit/Thema.h"
#include "widgets/FileViewer.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabeArten.h"
#include "widgets/befreiung/BefreiungKopf.h"
#include "widgets/befreiung/BefreiungStand.h"
#include "widgets/befreiung/IbanFormat.h"
#include "widgets/unterschrift/UnterschriftFeld.h"
#include "screens/befreiung/BefreiungLesen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace norvana {

namespace {

QHash<QString, BefreiungAntragScreen::Bauer>& befrAnsichten()
{
    static QHash<QString, BefreiungAntragScreen::Bauer> tabelle;
    return tabelle;
}

// Whole euros as typed, with the cents behind a comma when there are any.
QString befrBetragText(const std::optional<qint64>& cent)
{
    if (!cent)
        return {};
    // German form: thousands dots and two decimals after the comma.
    const QString ganz = QLocale(QLocale::German).toString(*cent / 100);
    return QStringLiteral("%1,%2").arg(ganz).arg(qAbs(*cent % 100), 2, 10, QLatin1Char('0'));
}

} // namespace

// ---- opening and the registries ------------------------------------------------------------

QCoro::Task<std::optional<bool>> BefreiungAntragScreen::oeffnen(QWidget* kontext, AufgabenDienst dienst,
                                                                MitgliedAufgabe aufgabe)
{
    Navigator* nav = Navigator::von(kontext);
    if (!nav)
        co_return std::nullopt;
    const bool vollbild = aufgabe.befreiungFrageOffen();
    auto* seite = new BefreiungAntragScreen(dienst, std::move(aufgabe));
    const QString name = QStringLiteral("befreiung-antrag");
    auto t = nav->push<bool>(seite, vollbild ? Route::vollbildDialog(name) : Route::seite(name));
    const std::optional<bool> ergebnis = co_await t;
    co_return ergebnis;
}

void BefreiungAntragScreen::eintragen()
{
    AufgabeArten::Art art;
    art.oeffnen = [](QWidget* kontext, AufgabenDienst dienst, MitgliedAufgabe a) {
        return BefreiungAntragScreen::oeffnen(kontext, dienst, std::move(a));
    };
    art.karte = [](const MitgliedAufgabe& a, std::function<void()> tippen) -> QWidget* {
        return new BefreiungAufgabeKarte(a, std::move(tippen));
    };
    AufgabeArten::setzen(QStringLiteral("befreiung_antrag"), std::move(art));
    ansichtenEintragen();
}

void BefreiungAntragScreen::ansichtSetzen(const QString& schluessel, Bauer bauer)
{
    befrAnsichten().insert(schluessel, std::move(bauer));
}

void BefreiungAntragScreen::ansichtEntfernen(const QString& schluessel)
{
    befrAnsichten().remove(schluessel);
}

bool BefreiungAntragScreen::hatAnsicht(const QString& schluessel)
{
    return befrAnsichten().contains(schluessel);
}

// ---- state -------------------------------------------------------------------------------------

BefreiungAntragScreen::BefreiungAntragScreen(AufgabenDienst dienst, MitgliedAufgabe aufgabe, QWidget* parent)
    : QWidget(parent), m_dienst(dienst)
{
    setObjectName(QStringLiteral("befreiung-antrag"));
    m_s = m_dienst.befreiungSteuerung(std::move(aufgabe), this);
    for (const BefreiungPersonEingaben::Feld& f : BefreiungPersonEingaben::felder())
        m_personFelder.insert(QString::fromLatin1(f.name),
                              neuesFeld(QStringLiteral("befr-c1-") + QLatin1String(f.name)));
    m_inhaberName = neuesFeld(QStringLiteral("befr-inhaber-name"));
    m_iban = neuesFeld(QStringLiteral("befr-iban"));
    m_iban->setValidator(new IbanFormat(m_iban));
    m_iban->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
    m_bankName = neuesFeld(QStringLiteral("befr-bankname"));
    m_einwand = new QPlainTextEdit(this);
    m_einwand->setObjectName(QStringLiteral("befr-einwand"));
    m_einwand->setTabChangesFocus(true);
    m_einwand->setInputMethodHints(Qt::ImhMultiLine);
    m_einwand->hide();
    m_smsCode = neuesFeld(QStringLiteral("befr-code"));
    m_sendungsnummer = neuesFeld(QStringLiteral("befr-sendungsnummer"));
    m_smsCode->setMaxLength(8);
    m_smsCode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_smsCode));
    m_smsCode->setInputMethodHints(Qt::ImhDigitsOnly);
    m_unterschrift = new UnterschriftFeld(this);
    m_unterschrift->setObjectName(QStringLiteral("befr-unterschrift"));
    m_unterschrift->hide();
    personFuellen(m_s->person());

    connect(m_s, &BefreiungSteuerung::geaendert, this, [this] { aktualisieren(); });
    connect(m_s, &BefreiungSteuerung::vorbelegt, this,
            [this](const BefreiungVorbelegung& v) { vorbelegungUebernehmen(v); });
    connect(m_s, &BefreiungSteuerung::haushaltGestartet, this,
            [this](const QList<BefreiungHaushaltPerson>& personen) { haushaltSetzen(personen); });
    connect(m_iban, &QLineEdit::textChanged, m_s, &BefreiungSteuerung::ibanGeaendert);
    connect(m_s, &BefreiungSteuerung::signierFelderLeeren, this, [this](bool mitUnterschrift) {
        m_smsCode->clear();
        if (mitUnterschrift)
            m_unterschrift->leeren();
    });
    connect(m_s, &BefreiungSteuerung::schliessenGewuenscht, this, [this] { schliessen(true); });
    connect(&m_s->druck(), &BefreiungDruck::pdfBereit, this, [this](const BefreiungDruck::PdfDatei& datei) {
        if (m_geschlossen)
            return;
        auto zeigen = Dienste::hole<FileViewer>().open(this, datei.pfad, datei.name);
        Q_UNUSED(zeigen)
    });
    connect(&Thema::instanz(), &Thema::geaendert, this, [this] { aktualisieren(); });
    aufbauen();
    aktualisieren();
    if (m_s->abgabe().startNeuLadenNoetig()) {
        // After the first frame, as the member already sees the step.
        QPointer<BefreiungSteuerung> s(m_s);
        QTimer::singleShot(0, this, [s] {
            if (s)
                s->abgabe().startNeuLaden();
        });
    }
}

BefreiungAntragScreen::~BefreiungAntragScreen()
{
    if (m_gefiltertesFenster)
        m_gefiltertesFenster->removeEventFilter(this);
    // The controller's answers must not reach a half-destroyed page.
    disconnect(m_s, nullptr, this, nullptr);
    m_s->beenden();
}

QLineEdit* BefreiungAntragScreen::neuesFeld(const QString& key)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(key);
    e->hide();
    return e;
}

void BefreiungAntragScreen::freigeben(QLineEdit* feld)
{
    if (!feld)
        return;
    // A view that still shows it goes with the next build.
    feld->hide();
    feld->deleteLater();
}

void BefreiungAntragScreen::personFuellen(const BefreiungPerson& p)
{
    for (const BefreiungPersonEingaben::Feld& f : BefreiungPersonEingaben::felder())
        m_personFelder.value(QString::fromLatin1(f.name))->setText((p.*f.akte).value_or(QString()));
    m_personGeburt = p.geburtsdatum;
}

BefreiungPersonFelder BefreiungAntragScreen::neuePerson(const BefreiungHaushaltPerson& p)
{
    // The keys follow the row's place; the view names them when it builds.
    BefreiungPersonFelder f;
    f.rolle = p.rolle;
    f.vorname = neuesFeld(QString());
    f.nachname = neuesFeld(QString());
    f.kasse = neuesFeld(QString());
    f.vorname->setText(p.vorname);
    f.nachname->setText(p.nachname);
    f.kasse->setText(p.kasse);
    f.geburtsdatum = p.geburtsdatum;
    return f;
}

void BefreiungAntragScreen::haushaltSetzen(const QList<BefreiungHaushaltPerson>& personen)
{
    for (const BefreiungPersonFelder& f : std::as_const(m_haushalt)) {
        freigeben(f.vorname);
        freigeben(f.nachname);
        freigeben(f.kasse);
    }
    m_haushalt.clear();
    for (const BefreiungHaushaltPerson& p : personen)
        m_haushalt << neuePerson(p);
}

void BefreiungAntragScreen::personHinzufuegen(const QString& rolle)
{
    BefreiungHaushaltPerson p;
    p.rolle = rolle;
    if (rolle == QLatin1String("partner"))
        m_haushalt.prepend(neuePerson(p));
    else
        m_haushalt.append(neuePerson(p));
    m_s->setFehlerAnzeige(std::nullopt);
}

void BefreiungAntragScreen::personEntfernen(int index)
{
    if (index < 0 || index >= m_haushalt.size())
        return;
    const BefreiungPersonFelder f = m_haushalt.takeAt(index);
    QList<std::function<void()>> freigaben;
    for (QLineEdit* e : {f.vorname, f.nachname, f.kasse}) {
        if (!e)
            continue;
        // Out of the view that still holds it, then gone after the next turn.
        e->hide();
        e->setParent(this);
        QPointer<QLineEdit> feld(e);
        freigaben << [feld] { delete feld.data(); };
    }
    spaeterFreigeben(std::move(freigaben));
    aktualisieren();
}

void BefreiungAntragScreen::personGeburtSetzen(int index, QDate geburt)
{
    if (index < 0 || index >= m_haushalt.size())
        return;
    m_haushalt[index].geburtsdatum = geburt;
    aktualisieren();
}

QList<BefreiungHaushaltPerson> BefreiungAntragScreen::haushaltPersonen() const
{
    QList<BefreiungHaushaltPerson> personen;
    for (const BefreiungPersonFelder& f : m_haushalt) {
        BefreiungHaushaltPerson p;
        p.rolle = f.rolle;
        p.vorname = f.vorname->text();
        p.nachname = f.nachname->text();
        p.kasse = f.kasse->text();
        p.geburtsdatum = f.geburtsdatum;
        personen << p;
    }
    return personen;
}

void BefreiungAntragScreen::andereSetzen(const QList<BefreiungAndereEinnahme>& eintraege)
{
    for (const BefreiungAndereFelder& f : std::as_const(m_andere)) {
        freigeben(f.text);
        freigeben(f.betrag);
    }
    m_andere.clear();
    int i = 0;
    for (const BefreiungAndereEinnahme& e : eintraege) {
        const QString n = QString::number(i++);
        BefreiungAndereFelder f;
        f.art = e.art;
        f.text = neuesFeld(QStringLiteral("befr-c5-text-") + n);
        f.betrag = neuesFeld(QStringLiteral("befr-c5-betrag-") + n);
        f.text->setText(e.text);
        f.betrag->setText(befrBetragText(e.betragJahrCent));
        f.betragUnbekannt = !e.betragJahrCent.has_value();
        m_andere << f;
    }
}

void BefreiungAntragScreen::haushaltAndereSetzen(const QList<std::pair<int, BefreiungAndereEinnahme>>& eintraege)
{
    for (const BefreiungAndereFelder& f : std::as_const(m_haushaltAndere)) {
        freigeben(f.text);
        freigeben(f.betrag);
    }
    m_haushaltAndere.clear();
    int i = 0;
    for (const auto& [person, e] : eintraege) {
        const QString n = QString::number(i++);
        BefreiungAndereFelder f;
        f.art = e.art;
        f.person = m_s->c5Person(person);
        f.text = neuesFeld(QStringLiteral("befr-c5h-text-") + n);
        f.betrag = neuesFeld(QStringLiteral("befr-c5h-betrag-") + n);
        f.text->setText(e.text);
        f.betrag->setText(befrBetragText(e.betragJahrCent));
        f.betragUnbekannt = !e.betragJahrCent.has_value();
        m_haushaltAndere << f;
    }
}

QCoro::Task<> BefreiungAntragScreen::lesen()
{
    QPointer<BefreiungAntragScreen> self(this);
    const AppLocalizations& t = AppLocalizations::get(this);
    const bool uebersetzung = AppLocalizations::get(this).localeName() != QLatin1String("de") && !m_nurDeutsch;
    auto* seite =
        new BefreiungLesen([druck = QPointer<BefreiungDruck>(&m_s->druck())](
                               QString fassung) { return BefreiungDruck::lesePdfVon(druck, std::move(fassung)); },
                           m_s->aufgabe().id, t.befrFormularVon(kasseKurz()), uebersetzung,
                           [self] {
                               if (self)
                                   self->m_nurDeutsch = true;
                           });
    Navigator* nav = Navigator::von(this);
    auto t2 = nav->push<bool>(seite);
    const std::optional<bool> ergebnis = co_await t2;
    if (!self || ergebnis != true)
        co_return;
    m_s->setGelesen(true);
}

void BefreiungAntragScreen::andereZeileHinzu(bool haushalt, std::optional<int> person)
{
    QList<BefreiungAndereFelder>& liste = haushalt ? m_haushaltAndere : m_andere;
    const QString n = QString::number(liste.size());
    const QString vor = haushalt ? QStringLiteral("befr-c5h-") : QStringLiteral("befr-c5-");
    BefreiungAndereFelder f;
    if (person)
        f.person = m_s->c5Person(*person);
    f.text = neuesFeld(vor + QStringLiteral("text-") + n);
    f.betrag = neuesFeld(vor + QStringLiteral("betrag-") + n);
    QList<BefreiungAndereFelder> neu = liste;
    neu << f;
    liste = neu;
    aktualisieren();
}

void BefreiungAntragScreen::andereZeileEntfernen(bool haushalt, int index)
{
    QList<BefreiungAndereFelder>& liste = haushalt ? m_haushaltAndere : m_andere;
    if (index < 0 || index >= liste.size())
        return;
    QList<BefreiungAndereFelder> neu = liste;
    const BefreiungAndereFelder f = neu.takeAt(index);
    liste = neu;
    freigeben(f.text);
    freigeben(f.betrag);
    aktualisieren();
}

void BefreiungAntragScreen::andereZeileAendern(bool haushalt, int index,
                                               const std::function<void(BefreiungAndereFelder&)>& aendern)
{
    QList<BefreiungAndereFelder>& liste = haushalt ? m_haushaltAndere : m_andere;
    if (index < 0 || index >= liste.size())
        return;
    aendern(liste[index]);
    aktualisieren();
}

void BefreiungAntragScreen::andereZeilenAbgleichen()
{
    for (BefreiungAndereFelder& f : m_haushaltAndere)
        if (f.person && !m_s->c5PersonGilt(*f.person))
            f.person.reset();
}

QList<BefreiungAndereZeile> BefreiungAntragScreen::andereZeilen(bool haushalt) const
{
    QList<BefreiungAndereZeile> r;
    for (const BefreiungAndereFelder& f : haushalt ? m_haushaltAndere : m_andere) {
        BefreiungAndereZeile z;
        if (!f.art.isEmpty())
            z.art = f.art;
        z.text = f.text ? f.text->text() : QString();
        z.betrag = f.betrag ? f.betrag->text() : QString();
        z.weissNicht = f.betragUnbekannt;
        z.person = f.person;
        r << z;
    }
    return r;
}

void BefreiungAntragScreen::vorbelegungUebernehmen(const BefreiungVorbelegung& v)
{
    if (v.person)
        personFuellen(*v.person);
    if (v.inhaberName)
        m_inhaberName->setText(*v.inhaberName);
    if (v.haushalt)
        haushaltSetzen(*v.haushalt);
    if (v.andereSelbst)
        andereSetzen(*v.andereSelbst);
    if (v.andereHaushalt)
        haushaltAndereSetzen(*v.andereHaushalt);
}

void BefreiungAntragScreen::vorbelegen(const QString& schritt)
{
    m_s->vorbelegen(schritt);
    aktualisieren();
}

// ---- building blocks of the views ------------------------------------------------------------

AufgabeKnopf* BefreiungAntragScreen::knopf(const QString& key, const QString& label, std::function<void()> aktion,
                                           bool rosa)
{
    const bool sendet = m_s->sendet();
    auto* k = new AufgabeKnopf(label, sendet ? std::function<void()>{} : std::move(aktion), rosa, rosa && sendet);
    k->setObjectName(key);
    return k;
}

AufgabeKnopf* BefreiungAntragScreen::schliessenKnopf()
{
    QPointer<BefreiungAntragScreen> self(this);
    auto* k = new AufgabeKnopf(AppLocalizations::get(this).close(),
                               [self] {
                                   if (self)
                                       self->schliessen();
                               },
                               false, false);
    k->setObjectName(QStringLiteral("befr-schliessen"));
    return k;
}

QWidget* BefreiungAntragScreen::feld(QPlainTextEdit* eingabe)
{
    auto* w = new QWidget;
    auto* spalte = new QVBoxLayout(w);
    spalte->setContentsMargins(0, 0, 0, 0);
    QFont schrift = eingabe->font();
    schrift.setPixelSize(17);
    eingabe->setFont(schrift);
    // Four lines at least, eight at most; more text scrolls inside.
    const QFontMetrics m(schrift);
    const int rand = 2 * (2 + 8) + 2 * int(eingabe->document()->documentMargin());
    eingabe->setMinimumHeight(4 * m.lineSpacing() + rand);
    eingabe->setMaximumHeight(8 * m.lineSpacing() + rand);
    aufgabeFeld(eingabe);
    eingabe->setParent(w);
    spalte->addWidget(eingabe);
    eingabe->show();
    return w;
}

QWidget* BefreiungAntragScreen::feld(QLineEdit* eingabe, const QString& hint, const QString& label)
{
    auto* w = new QWidget;
    auto* spalte = new QVBoxLayout(w);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(4);
    if (!label.isEmpty()) {
        auto* l = new AufgabeLeise(label);
        spalte->addWidget(l);
    }
    eingabe->setPlaceholderText(hint);
    // The label above names the field for a screen reader (the field is reused by several views).
    if (!label.isEmpty() || !hint.isEmpty())
        eingabe->setAccessibleName(label.isEmpty() ? hint : label);
    eingabe->setMinimumHeight(48);
    QFont schrift = eingabe->font();
    schrift.setPixelSize(16);
    eingabe->setFont(schrift);
    aufgabeFeld(eingabe);
    eingabe->setParent(w);
    spalte->addWidget(eingabe);
    eingabe->show();
    return w;
}

BefreiungAnsicht BefreiungAntragScreen::ende(const QString& titel, const std::optional<QString>& oben, QWidget* bild,
                                             const std::optional<QString>& text)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    BefreiungAnsicht a;
    a.oben = oben ? *oben : t.befrKarteTitel(jahr());
    a.titel = titel;
    a.bild = bild;
    if (text) {
        auto* karte = new AufgabeKarte({new AufgabeLeise(*text)});
        karte->setObjectName(QStringLiteral("befr-ende-text"));
        a.inhalt << karte;
    }
    a.knoepfe << schliessenKnopf();
    return a;
}

// ---- frame ---------------------------------------------------------------------------------------

void BefreiungAntragScreen::aufbauen()
{
    setAutoFillBackground(true);
    QVBoxLayout* spalte = mittigeSpalte(this, m_spalte, 560, 16);

    m_liste = new QScrollArea(m_spalte);
    m_liste->setWidgetResizable(true);
    m_liste->setFrameShape(QFrame::NoFrame);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listenInhalt = new QWidget;
    m_listenLayout = new QVBoxLayout(m_listenInhalt);
    m_listenLayout->setContentsMargins(0, 4, 0, 12);
    m_listenLayout->setSpacing(16);
    m_liste->setWidget(m_listenInhalt);
    m_liste->viewport()->setAutoFillBackground(false);
    m_listenInhalt->setAutoFillBackground(false);
    spalte->addWidget(m_liste, 1);

    m_unten = new QWidget(m_spalte);
    m_untenLayout = new QVBoxLayout(m_unten);
    m_untenLayout->setContentsMargins(0, 0, 0, 0);
    m_untenLayout->setSpacing(10);
    m_fehlerLabel = new QLabel(m_unten);
    m_fehlerLabel->setObjectName(QStringLiteral("befr-fehler"));
    m_fehlerLabel->setTextFormat(Qt::PlainText);
    m_fehlerLabel->setWordWrap(true);
    m_fehlerLabel->setAlignment(Qt::AlignCenter);
    m_untenLayout->addWidget(m_fehlerLabel);
    spalte->addWidget(m_unten);
}

QList<QWidget*> BefreiungAntragScreen::langlebigeFelder() const
{
    QList<QWidget*> felder;
    for (QLineEdit* e : m_personFelder)
        felder << e;
    felder << m_inhaberName << m_iban << m_bankName << m_einwand << m_smsCode << m_sendungsnummer;
    for (const BefreiungPersonFelder& f : m_haushalt)
        felder << f.vorname << f.nachname << f.kasse;
    for (const QList<BefreiungAndereFelder>* liste : {&m_andere, &m_haushaltAndere})
        for (const BefreiungAndereFelder& f : *liste)
            felder << f.text << f.betrag;
    return felder;
}

void BefreiungAntragScreen::felderZuruecknehmen()
{
    if (m_unterschrift->parentWidget() != this) {
        m_unterschrift->hide();
        m_unterschrift->setParent(this);
    }
    // The fields outlive every view; take them back before their holders go.
    for (QWidget* e : langlebigeFelder()) {
        if (e && e->parentWidget() != this) {
            e->hide();
            e->setParent(this);
        }
    }
}

void BefreiungAntragScreen::ansichtLeeren()
{
    felderZuruecknehmen();
    for (const QPointer<QWidget>& w : std::as_const(m_ansichtTeile)) {
        if (!w)
            continue;
        w->hide();
        w->setParent(nullptr);
        // The tap that led here may still be running inside the widget.
        w->deleteLater();
    }
    m_ansichtTeile.clear();
}

void BefreiungAntragScreen::aktualisieren()
{
    if (!m_liste || m_geschlossen)
        return;
    const AppLocalizations& t = AppLocalizations::get(this);
    const AufgabeFarben& f = AufgabeFarben::von(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, f.hintergrund);
    setPalette(pal);

    QWidget* fokus = QApplication::focusWidget();
    const QString key = m_s->schluessel();
    ansichtLeeren();
    const auto bauer = befrAnsichten().constFind(key);
    BefreiungAnsicht a = bauer != befrAnsichten().constEnd() && *bauer ? (*bauer)(*this)
                                                                       : ende(t.befrKarteTitel(jahr()));
    auto merken = [this](QWidget* w) {
        if (w)
            m_ansichtTeile << w;
        return w;
    };

    QPointer<BefreiungAntragScreen> self(this);
    BefreiungKopf::Daten kopf;
    kopf.oben = a.oben;
    kopf.titel = a.titel;
    kopf.schliessenText = t.close();
    kopf.onSchliessen = [self] {
        if (self)
            self->schliessen();
    };
    kopf.nummer = a.nummer;
    kopf.gruen = a.gruen;
    kopf.zurueckText = t.backButtonTooltip();
    if (m_s->kannZurueck(key) && !m_s->sendet())
        kopf.onZurueck = [self] {
            if (self)
                self->steuerung().zurueck();
        };
    m_liste->setObjectName(QStringLiteral("befr-ansicht-") + key);
    m_listenLayout->addWidget(merken(new BefreiungKopf(std::move(kopf))));
    if (a.bild)
        m_listenLayout->addWidget(merken(a.bild), 0, Qt::AlignHCenter);
    for (QWidget* w : std::as_const(a.inhalt))
        if (w)
            m_listenLayout->addWidget(merken(w));
    auto* rest = new QWidget;
    rest->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_listenLayout->addWidget(merken(rest), 1);

    const std::optional<QString>& fehler = m_s->fehlerAnzeige();
    m_fehlerLabel->setVisible(fehler.has_value());
    m_fehlerLabel->setText(fehler.value_or(QString()));
    QPalette fp = m_fehlerLabel->palette();
    fp.setColor(QPalette::WindowText, f.rot);
    m_fehlerLabel->setPalette(fp);
    for (QWidget* w : std::as_const(a.knoepfe))
        if (w)
            m_untenLayout->addWidget(merken(w));
    if (BefreiungSchritt::nummer(key)) {
        // Leaves like the close button; the step's answers are saved only by its own button.
        auto* spaeter = new AufgabeLink(t.befrSpaeterWeiter(), m_s->sendet() ? std::function<void()>{} : [self] {
            if (self)
                self->schliessen();
        });
        spaeter->setObjectName(QStringLiteral("befr-spaeter-weiter"));
        m_untenLayout->addWidget(merken(spaeter));
    }
    for (QWidget* w : std::as_const(m_ansichtTeile))
        w->show();
    if (key != m_letzterSchluessel)
        m_liste->verticalScrollBar()->setValue(0);
    m_letzterSchluessel = key;
    for (QWidget* e : langlebigeFelder())
        if (e && e == fokus && e->parentWidget() != this && e->isVisible())
            e->setFocus();
}

void BefreiungAntragScreen::schliessen(std::optional<bool> eigenes)
{
    if (m_geschlossen)
        return;
    m_geschlossen = true;
    m_s->beenden();
    const bool ergebnis = eigenes.value_or(m_s->aufgabeGeaendert());
    if (!Navigator::schliessen(this, QVariant(ergebnis)))
        close();
}

void BefreiungAntragScreen::systemZurueck()
{
    if (m_s->kannZurueck(m_s->schluessel()))
        m_s->zurueck();
    else
        schliessen();
}

void BefreiungAntragScreen::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Back) {
        systemZurueck();
        return;
    }
    QWidget::keyPressEvent(e);
}

void BefreiungAntragScreen::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::BackButton) {
        systemZurueck();
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

void BefreiungAntragScreen::closeEvent(QCloseEvent* e)
{
    // Our own close goes through; the window's close button closes the screen
    // as the header's close button does (not one view back).
    if (m_geschlossen) {
        QWidget::closeEvent(e);
        return;
    }
    e->ignore();
    schliessen();
}

void BefreiungAntragScreen::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    QWidget* fenster = window();
    if (fenster != this && fenster != m_gefiltertesFenster) {
        if (m_gefiltertesFenster)
            m_gefiltertesFenster->removeEventFilter(this);
        m_gefiltertesFenster = fenster;
        fenster->installEventFilter(this);
    }
}

bool BefreiungAntragScreen::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == m_gefiltertesFenster && ereignis->type() == QEvent::Close && !m_geschlossen && isVisible()) {
        Navigator* nav = Navigator::von(this);
        if (nav && nav->current() == this) {
            ereignis->ignore();
            schliessen();
            return true;
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void BefreiungAntragScreen::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        aktualisieren();
}

} // namespace norvana
