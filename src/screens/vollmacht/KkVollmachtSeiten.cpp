// The pages of the power-of-attorney wizard: the shared controls and one
// builder per step and part. Each page is built once when it is shown; what
// follows the working answers registers a refresh that aktualisieren() runs.
#include "l10n/AppLocalizations.h"
#include "screens/vollmacht/KkVollmachtAnfrageScreen.h"
#include "services/platform/Datumswahl.h"
#include "services/platform/Plattform.h"
#include "services/vollmacht/KkVollmachtSteuerung.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/Icon.h"
#include "toolkit/Karte.h"
#include "toolkit/Knopf.h"
#include "toolkit/SegmentKnoepfe.h"
#include "toolkit/TextFeld.h"
#include "toolkit/Typo.h"
#include "utils/AppColors.h"
#include "utils/KurzDatum.h"
#include "widgets/PdfAnsicht.h"
#include "widgets/vollmacht/KkHinweis.h"
#include "widgets/vollmacht/KkWahlkarte.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QValidator>

namespace norvana {

namespace {

constexpr int kKorrekturMax = 1000;
const QString kLeer = QStringLiteral("—");

// Keeps only what a phone number may hold and stops at 30 characters, also for pasted text.
class KkvsTelefonFilter : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& eingabe, int& pos) const override
    {
        const QString vorher = eingabe.left(pos);
        eingabe = kkTelefonFiltern(eingabe);
        pos = std::min<int>(int(kkTelefonFiltern(vorher).size()), int(eingabe.size()));
        return Acceptable;
    }
};

QString kkvsSeitenKey(KkStelle s)
{
    return QStringLiteral("kkva-seite-%1-%2").arg(kkSchrittNummer(s.schritt)).arg(s.teil);
}

QString kkvsBereichTitel(KkBereich b, const AppLocalizations& t)
{
    switch (b) {
    case KkBereich::kv:
        return t.kkVaBereichKv();
    case KkBereich::beitraege:
        return t.kkVaBereichBeitraege();
    case KkBereich::pflege:
        return t.kkVaBereichPflege();
    }
    return {};
}

} // namespace

// ---- shared controls ---------------------------------------------------------------------

void KkVollmachtAnfrageScreen::_frage(QVBoxLayout* l, const QString& text)
{
    QLabel* f = Typo::textZeile(l->parentWidget(), TextStil{22, QFont::Bold, &AppColors::textPrimary},
                                {.text = text, .name = QStringLiteral("kkva-frage")});
    l->addWidget(f);
    l->addSpacing(12);
}

QLabel* KkVollmachtAnfrageScreen::_absatz(QVBoxLayout* l, const QString& text, bool leise, bool fett)
{
    QLabel* a = Typo::textZeile(l->parentWidget(),
                                TextStil{16, fett ? QFont::DemiBold : QFont::Normal,
                                         leise ? &AppColors::textSecondary : &AppColors::textPrimary},
                                {.text = text});
    l->addWidget(a);
    l->addSpacing(12);
    return a;
}

KkWahlkarte* KkVollmachtAnfrageScreen::_wahlkarte(QVBoxLayout* l, const QString& key, const QString& titel,
                                                  const QString& untertitel, std::function<bool()> gewaehlt,
                                                  Aenderung aenderung)
{
    auto* karte = new KkWahlkarte(titel, untertitel, l->parentWidget());
    karte->setObjectName(key);
    connect(karte, &QAbstractButton::clicked, this, [this, aenderung] { m_s->waehle(aenderung); });
    l->addWidget(karte);
    l->addSpacing(10);
    QPointer<KkWahlkarte> k(karte);
    m_auffrischen << [k, gewaehlt] {
        if (k)
            k->setGewaehlt(gewaehlt());
    };
    return karte;
}

KkHinweis* KkVollmachtAnfrageScreen::_hinweis(QVBoxLayout* l, const QString& icon, const QString& text,
                                              const FarbRolle& farbe)
{
    auto* box = new KkHinweis(icon, text, farbe, l->parentWidget());
    auto* rahmen = new QWidget(l->parentWidget());
    auto* r = new QVBoxLayout(rahmen);
    r->setContentsMargins(0, 4, 0, 8);
    r->addWidget(box);
    l->addWidget(rahmen);
    return box;
}

void KkVollmachtAnfrageScreen::_jaNein(QVBoxLayout* l, const QString& stamm, const QString& frage,
                                       const QString& jaTitel, const QString& jaText, const QString& neinTitel,
                                       const QString& neinText, std::function<void(KkAntworten&, bool)> antwort,
                                       std::function<std::optional<bool>()> aktuell, const QString& erklaerung)
{
    _frage(l, frage);
    if (!erklaerung.isEmpty())
        _absatz(l, erklaerung, true);
    _wahlkarte(
        l, QStringLiteral("kkva-") + stamm + QStringLiteral("-ja"), jaTitel, jaText,
        [aktuell] { return aktuell() == true; }, [antwort](KkAntworten& w) { antwort(w, true); });
    _wahlkarte(
        l, QStringLiteral("kkva-") + stamm + QStringLiteral("-nein"), neinTitel, neinText,
        [aktuell] { return aktuell() == false; }, [antwort](KkAntworten& w) { antwort(w, false); });
}

QString KkVollmachtAnfrageScreen::_datum(const std::optional<QString>& tag) const
{
    const std::optional<QDate> d = kkTagLesen(tag);
    return d ? kurzDatum(*d, AppLocalizations::get(this).localeName()) : kLeer;
}

void KkVollmachtAnfrageScreen::_datumKnopf(QVBoxLayout* l, const QString& key,
                                           std::function<std::optional<QString>()> wert,
                                           std::function<QString(const QString&)> label,
                                           std::function<void(KkAntworten&, QString)> setzen)
{
    auto* rahmen = new QWidget(l->parentWidget());
    auto* r = new QVBoxLayout(rahmen);
    r->setContentsMargins(12, 0, 0, 12);
    auto* knopf = new Knopf(QString(), Knopf::Art::umrandet, Knopf::Ton::primaer, rahmen);
    knopf->setObjectName(key);
    knopf->setIconName(QStringLiteral("calendar_today"));
    knopf->setFixedHeight(52);
    knopf->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Typo::anwenden(knopf, TextStil{16, QFont::Medium});
    r->addWidget(knopf);
    l->addWidget(rahmen);
    connect(knopf, &QAbstractButton::clicked, this, [this, wert, setzen] {
        auto t = datumWaehlen(wert(), setzen);
        Q_UNUSED(t)
    });
    QPointer<Knopf> k(knopf);
    m_auffrischen << [this, k, wert, label] {
        if (!k)
            return;
        const std::optional<QString> w = wert();
        k->setText(w ? label(_datum(w)) : AppLocalizations::get(this).selectDateLabel());
    };
}

QCoro::Task<> KkVollmachtAnfrageScreen::datumWaehlen(std::optional<QString> wert,
                                                     std::function<void(KkAntworten&, QString)> setzen)
{
    QPointer<KkVollmachtAnfrageScreen> self(this);
    const KkDatumsRahmen r = kkDatumsRahmen(wert, m_s->jetzt());
    auto t = Plattform::hole<Datumswahl>().waehlen(this, r.anfang, r.erster, r.letzter);
    const std::optional<QDate> tag = co_await t;
    if (!self || !tag)
        co_return;
    const QString text = kkTagText(*tag);
    m_s->waehle([setzen, text](KkAntworten& w) { setzen(w, text); });
}

void KkVollmachtAnfrageScreen::_datumHinweis(QVBoxLayout* l, std::function<std::optional<KkDatumFehler>()> fehler)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    KkHinweis* box = _hinweis(l, QStringLiteral("error_outline"), QString(), FarbRolle(&AppColors::error));
    box->setObjectName(QStringLiteral("kkva-datum-hinweis"));
    QPointer<QWidget> rahmen(box->parentWidget());
    QPointer<KkHinweis> b(box);
    const QString vergangen = t.kkVaDatumVergangen();
    const QString vorAb = t.kkVaDatumVorAb();
    m_auffrischen << [rahmen, b, fehler, vergangen, vorAb] {
        if (!rahmen || !b)
            return;
        const std::optional<KkDatumFehler> f = fehler();
        const bool zeigen = f == KkDatumFehler::vergangen || f == KkDatumFehler::endeVorAnfang;
        if (zeigen)
            b->setText(f == KkDatumFehler::vergangen ? vergangen : vorAb);
        rahmen->setVisible(zeigen);
    };
}

// ---- the page of a step ------------------------------------------------------------------------

QWidget* KkVollmachtAnfrageScreen::seiteBauen()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    auto* seite = new QWidget;
    seite->setObjectName(kkvsSeitenKey(m_s->stelle()));
    seite->setAutoFillBackground(false);
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(24, 24, 24, 24);
    l->setSpacing(0);
    const int nummer = kkSchrittNummer(m_s->schritt());
    if (nummer <= 5) {
        QLabel* schritt =
            Typo::textZeile(seite, TextStil{14, QFont::Bold, &AppColors::primary},
                            {.text = t.anliegenSchrittVon(nummer, 5), .name = QStringLiteral("kkva-schritt")});
        l->addWidget(schritt);
        l->addSpacing(12);
    }
    const int teil = m_s->teil();
    switch (m_s->schritt()) {
    case KkSchritt::daten:
        datenSeite(l);
        break;
    case KkSchritt::bevollmaechtigter:
        werSeite(l);
        break;
    case KkSchritt::bereiche:
        bereichSeite(l, teil);
        break;
    case KkSchritt::postUndDauer:
        switch (teil) {
        case 0:
            _postSeite(l);
            break;
        case 1:
            _widerrufSeite(l);
            break;
        case 2:
            _beginnSeite(l);
            break;
        case 3:
            _endeSeite(l);
            break;
        default:
            _lebzeitSeite(l);
            break;
        }
        break;
    case KkSchritt::zusammenfassung:
        _zusammenfassung(l);
        break;
    case KkSchritt::warumDeutsch:
        _warumDeutsch(l);
        break;
    case KkSchritt::unterschreiben:
        _unterschreibenSeite(l);
        break;
    case KkSchritt::lesen:
        break;
    }
    l->addStretch(1);
    return seite;
}

void KkVollmachtAnfrageScreen::datenSeite(QVBoxLayout* l)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    QWidget* seite = l->parentWidget();
    const KkVorbelegt& v = m_s->anfrage().vorbelegt;
    _frage(l, t.kkVaDatenFrage());
    _absatz(l, t.kkVaDatenHinweis());

    auto* karte = new Karte(Karte::Art::umrandet, seite);
    karte->setObjectName(QStringLiteral("kkva-daten-karte"));
    karte->inhalt()->setSpacing(10);
    const QString geburt = v.geburtsdatum.isEmpty() ? kLeer : _datum(v.geburtsdatum);
    const QList<std::tuple<QString, QString, const char*>> reihen{
        {t.lastNameLabel(), v.nachname, "kkva-daten-nachname"},
        {t.firstNameLabel(), v.vorname, "kkva-daten-vorname"},
        {t.wizardStufe1bGeburtsdatumLabel(), geburt, "kkva-daten-geburt"},
        {t.kkVaVersichertennummer(), v.versichertennummer, "kkva-daten-nummer"}};
    for (const auto& [label, wert, name] : reihen) {
        karte->inhalt()->addWidget(
            Typo::textZeile(karte, TextStil{13, QFont::Normal, &AppColors::textSecondary}, {.text = label}));
        karte->inhalt()->addWidget(Typo::textZeile(karte, TextStil{18, QFont::DemiBold, &AppColors::textPrimary},
                                                   {.text = wert.isEmpty() ? kLeer : wert, .name = name}));
    }
    l->addWidget(karte);
    l->addSpacing(16);

    _wahlkarte(
        l, QStringLiteral("kkva-daten-stimmt"), t.kkVaStimmt(), QString(),
        [this] { return m_s->antworten().datenOk == true; }, [](KkAntworten& w) { w.datenOk = true; });
    _wahlkarte(
        l, QStringLiteral("kkva-daten-falsch"), t.kkVaEtwasFalsch(), QString(),
        [this] { return m_s->antworten().datenOk == false; }, [](KkAntworten& w) { w.datenOk = false; });

    // The correction stays typed when the member switches back; it is then neither shown nor sent.
    auto* korrekturTeil = new QWidget(seite);
    korrekturTeil->setObjectName(QStringLiteral("kkva-korrektur-teil"));
    auto* kl = new QVBoxLayout(korrekturTeil);
    kl->setContentsMargins(0, 4, 0, 0);
    kl->setSpacing(8);
    auto* korrektur = new TextFeld(t.kkVaFalschFeld(), korrekturTeil, true);
    korrektur->setObjectName(QStringLiteral("kkva-korrektur"));
    if (QPlainTextEdit* e = korrektur->mehrzeilig()) {
        const int zeile = e->fontMetrics().lineSpacing();
        e->setMaximumHeight(6 * zeile + 12);
        korrektur->setBoxHoehe(3 * zeile + 40);
    }
    korrektur->setText(m_s->antworten().korrektur);
    auto zaehlen = [korrektur] {
        QPlainTextEdit* e = korrektur->mehrzeilig();
        if (e && e->toPlainText().size() > kKorrekturMax) {
            QTextCursor c = e->textCursor();
            const int pos = std::min(c.position(), kKorrekturMax);
            e->setPlainText(e->toPlainText().left(kKorrekturMax));
            c = e->textCursor();
            c.setPosition(pos);
            e->setTextCursor(c);
        }
        korrektur->setHilfe(QStringLiteral("%1/%2").arg(korrektur->text().size()).arg(kKorrekturMax));
    };
    zaehlen();
    connect(korrektur, &TextFeld::textChanged, this, [this, korrektur, zaehlen] {
        zaehlen();
        if (korrektur->text() != m_s->antworten().korrektur)
            m_s->korrekturGetippt(korrektur->text());
    });
    kl->addWidget(korrektur);
    kl->addWidget(Typo::textZeile(korrekturTeil, TextStil{16, QFont::Normal, &AppColors::textSecondary},
                                  {.text = t.kkVaFalschHinweis(), .name = QStringLiteral("kkva-korrektur-hinweis")}));
    l->addWidget(korrekturTeil);
    QPointer<QWidget> kt(korrekturTeil);
    m_auffrischen << [this, kt] {
        if (kt)
            kt->setVisible(m_s->antworten().datenOk == false);
    };

    l->addSpacing(12);
    auto* telefon = new TextFeld(t.kkVaTelefon(), seite);
    telefon->setObjectName(QStringLiteral("kkva-telefon"));
    telefon->setPrefixIcon(QStringLiteral("phone"));
    if (QLineEdit* z = telefon->zeile()) {
        z->setValidator(new KkvsTelefonFilter(z));
        z->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    }
    telefon->setText(m_s->antworten().telefon);
    connect(telefon, &TextFeld::textChanged, this, [this](const QString& text) {
        if (text != m_s->antworten().telefon)
            m_s->telefonGetippt(text);
    });
    l->addWidget(telefon);
}

void KkVollmachtAnfrageScreen::werSeite(QVBoxLayout* l)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    QWidget* seite = l->parentWidget();
    const KkBevollmaechtigter& b = m_s->anfrage().bevollmaechtigter;
    _frage(l, t.kkVaWerFrage());
    auto* karte = new Karte(Karte::Art::umrandet, seite);
    karte->setObjectName(QStringLiteral("kkva-wer-karte"));
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(14);
    reihe->addWidget(new Icon(QStringLiteral("person"), 36, FarbRolle(&AppColors::primary), karte), 0, Qt::AlignTop);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    spalte->addWidget(
        Typo::textZeile(karte, TextStil{19, QFont::Bold, &AppColors::textPrimary},
                        {.text = b.name().isEmpty() ? kLeer : b.name(), .name = QStringLiteral("kkva-wer-name")}));
    spalte->addWidget(
        Typo::textZeile(karte, TextStil{15, QFont::Normal, &AppColors::textSecondary}, {.text = t.kkVaRolle()}));
    if (!b.anschrift().isEmpty()) {
        spalte->addSpacing(6);
        spalte->addWidget(Typo::textZeile(karte, TextStil{15, QFont::Normal, &AppColors::textPrimary},
                                          {.text = b.anschrift(), .name = QStringLiteral("kkva-wer-anschrift")}));
    }
    reihe->addLayout(spalte, 1);
    karte->inhalt()->addLayout(reihe);
    l->addWidget(karte);
    l->addSpacing(16);
    _absatz(l, t.kkVaWerText(m_s->anfrage().kasseText(t)));
    _hinweis(l, QStringLiteral("undo"), t.kkVaWiderrufbar(), FarbRolle(&AppColors::info));
}

void KkVollmachtAnfrageScreen::bereichSeite(QVBoxLayout* l, int teil)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    QWidget* seite = l->parentWidget();
    const KkBereich bereich = teil == 0 ? KkBereich::kv : teil == 1 ? KkBereich::beitraege : KkBereich::pflege;
    _frage(l, t.kkVaBereichFrage(m_s->anfrage().kasseText(t)));
    l->addWidget(Typo::textZeile(seite, TextStil{14, QFont::Normal, &AppColors::textSecondary},
                                 {.text = t.kkVaBereichVon(teil + 1, 3), .name = QStringLiteral("kkva-bereich-von")}));
    l->addSpacing(4);
    l->addWidget(Typo::textZeile(seite, TextStil{20, QFont::Bold, &AppColors::textPrimary},
                                 {.text = kkvsBereichTitel(bereich, t), .name = QStringLiteral("kkva-bereich-titel")}));
    l->addSpacing(4);
    const QString beispiele = bereich == KkBereich::kv          ? t.kkVaBereichKvBeispiele()
                              : bereich == KkBereich::beitraege ? t.kkVaBereichBeitraegeBeispiele()
                                                                : t.kkVaBereichPflegeBeispiele();
    _absatz(l, beispiele, true);
    const QList<std::tuple<KkBereichWahl, QString, QString>> wahlen{
        {KkBereichWahl::handeln, t.kkVaWahlHandeln(), t.kkVaWahlHandelnText()},
        {KkBereichWahl::auskunft, t.kkVaWahlAuskunft(), t.kkVaWahlAuskunftText()},
        {KkBereichWahl::nein, t.kkVaWahlNein(), t.kkVaWahlNeinText()}};
    for (const auto& [wahl, titel, text] : wahlen) {
        const KkBereichWahl w = wahl;
        _wahlkarte(
            l, QStringLiteral("kkva-") + kkName(bereich) + QLatin1Char('-') + kkName(w), titel, text,
            [this, bereich, w] { return m_s->antworten().wahl(bereich) == w; },
            [bereich, w](KkAntworten& a) { a.setzeWahl(bereich, w); });
    }
    if (bereich != KkBereich::pflege)
        return;
    KkHinweis* box =
        _hinweis(l, QStringLiteral("info_outline"), t.kkVaBereichMindestens(), FarbRolle(&AppColors::warning));
    box->setObjectName(QStringLiteral("kkva-alle-nein"));
    QPointer<QWidget> rahmen(box->parentWidget());
    m_auffrischen << [this, rahmen] {
        if (!rahmen)
            return;
        const KkAntworten& a = m_s->antworten();
        const auto nein = std::optional<KkBereichWahl>(KkBereichWahl::nein);
        rahmen->setVisible(a.kv == nein && a.beitraege == nein && a.pflege == nein);
    };
}

void KkVollmachtAnfrageScreen::_postSeite(QVBoxLayout* l)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const QString kasse = m_s->anfrage().kasseText(t);
    _jaNein(
        l, QStringLiteral("post"), t.kkVaPostFrage(kasse), t.kkVaPostJa(), t.kkVaPostJaFolge(kasse), t.kkVaPostNein(),
        t.kkVaPostNeinFolge(), [](KkAntworten& w, bool ja) { w.post = ja; }, [this] { return m_s->antworten().post; },
        t.kkVaPostErklaerung());
}

void KkVollmachtAnfrageScreen::_widerrufSeite(QVBoxLayout* l)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    const QString kasse = m_s->anfrage().kasseText(t);
    _jaNein(
        l, QStringLiteral("widerruf"), t.kkVaWiderrufAltFrage(kasse), t.kkVaWiderrufAltJa(),
        t.kkVaWiderrufAltJaFolge(kasse), t.kkVaWiderrufAltNein(), t.kkVaWiderrufAltNeinFolge(),
        [](KkAntworten& w, bool ja) { w.widerrufAlt = ja; }, [this] { return m_s->antworten().widerrufAlt; });
}

void KkVollmachtAnfrageScreen::_beginnSeite(QVBoxLayout* l)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    QWidget* seite = l->parentWidget();
    _frage(l, t.kkVaBeginnFrage());
    _absatz(l, t.kkVaDuEntscheidest());
    _wahlkarte(
        l, QStringLiteral("kkva-beginn-sofort"), t.kkVaBeginnSofort(), t.kkVaBeginnSofortFolge(),
        [this] { return m_s->antworten().beginn == KkBeginn::sofort; },
        [](KkAntworten& w) { w.beginn = KkBeginn::sofort; });
    _wahlkarte(
        l, QStringLiteral("kkva-beginn-datum"), t.kkVaGueltigAb(), t.kkVaGueltigAbFolge(m_s->anfrage().kasseText(t)),
        [this] { return m_s->antworten().beginn == KkBeginn::datum; },
        [](KkAntworten& w) { w.beginn = KkBeginn::datum; });
    auto* knopfTeil = new QWidget(seite);
    auto* kl = new QVBoxLayout(knopfTeil);
    kl->setContentsMargins(0, 0, 0, 0);
    kl->setSpacing(0);
    QPointer<KkVollmachtAnfrageScreen> self(this);
    _datumKnopf(
        kl, QStringLiteral("kkva-datum-ab"), [this] { return m_s->antworten().ab; },
        [self](const QString& datum) { return self ? AppLocalizations::get(self).kkVaDatumAb(datum) : datum; },
        [](KkAntworten& w, QString tag) { w.ab = tag; });
    l->addWidget(knopfTeil);
    QPointer<QWidget> kt(knopfTeil);
    m_auffrischen << [this, kt] {
        if (kt)
            kt->setVisible(m_s->antworten().beginn == KkBeginn::datum);
    };
    _datumHinweis(l, [this] { return m_s->beginnFehler(); });
}

void KkVollmachtAnfrageScreen::_endeSeite(QVBoxLayout* l)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    QWidget* seite = l->parentWidget();
    _frage(l, t.kkVaEndeFrage());
    QLabel* ab = _absatz(l, QString());
    ab->setObjectName(QStringLiteral("kkva-ende-ab"));
    QPointer<QLabel> abZeile(ab);
    m_auffrischen << [this, abZeile] {
        if (!abZeile)
            return;
        const AppLocalizations& tt = AppLocalizations::get(this);
        const KkAntworten& w = m_s->antworten();
        abZeile->setText(w.beginn == KkBeginn::datum && w.ab ? tt.kkVaEndeAbTag(_datum(w.ab)) : tt.kkVaEndeAbSofort());
    };
    _wahlkarte(
        l, QStringLiteral("kkva-ende-widerruf"), t.kkVaEndeWiderruf(), t.kkVaEndeWiderrufFolge(),
        [this] { return m_s->antworten().ende == KkEnde::widerruf; },
        [](KkAntworten& w) { w.ende = KkEnde::widerruf; });
    const QList<std::pair<KkEnde, QString>> zeitraeume{
        {KkEnde::woche, t.kkVaEndeWoche()}, {KkEnde::monat, t.kkVaEndeMonat()}, {KkEnde::jahr, t.kkVaEndeJahr()}};
    for (const auto& [wert, titel] : zeitraeume) {
        const KkEnde e = wert;
        KkWahlkarte* karte = _wahlkarte(
            l, QStringLiteral("kkva-ende-") + kkName(e), titel, QString(),
            [this, e] { return m_s->antworten().ende == e; }, [e](KkAntworten& w) { w.ende = e; });
        QPointer<KkWahlkarte> k(karte);
        const QString kartenTitel = titel;
        // The period's last day follows the begin day.
        m_auffrischen << [this, k, e, kartenTitel] {
            if (!k)
                return;
            const QDate erster = kkErsterTag(m_s->antworten().abWert(), m_s->jetzt());
            const QString tag = _datum(kkTagText(kkLetzterTag(e, erster)));
            k->setTexte(kartenTitel, AppLocalizations::get(this).kkVaEndeAm(tag));
        };
    }
    _wahlkarte(
        l, QStringLiteral("kkva-ende-datum"), t.kkVaGueltigBis(), t.kkVaGueltigBisFolge(),
        [this] { return m_s->antworten().ende == KkEnde::datum; }, [](KkAntworten& w) { w.ende = KkEnde::datum; });
    auto* knopfTeil = new QWidget(seite);
    auto* kl = new QVBoxLayout(knopfTeil);
    kl->setContentsMargins(0, 0, 0, 0);
    kl->setSpacing(0);
    QPointer<KkVollmachtAnfrageScreen> self(this);
    _datumKnopf(
        kl, QStringLiteral("kkva-datum-bis"), [this] { return m_s->antworten().bis; },
        [self](const QString& datum) { return self ? AppLocalizations::get(self).kkVaDatumBis(datum) : datum; },
        [](KkAntworten& w, QString tag) { w.bis = tag; });
    l->addWidget(knopfTeil);
    QPointer<QWidget> kt(knopfTeil);
    m_auffrischen << [this, kt] {
        if (kt)
            kt->setVisible(m_s->antworten().ende == KkEnde::datum);
    };
    _datumHinweis(l, [this] { return m_s->endeFehler(); });
    _absatz(l, t.kkVaJederzeitWiderrufbar(), true);
}

void KkVollmachtAnfrageScreen::_lebzeitSeite(QVBoxLayout* l)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    _jaNein(
        l, QStringLiteral("lebzeit"), t.kkVaLebzeitFrage(), t.kkVaLebzeitJa(), t.kkVaLebzeitJaFolge(),
        t.kkVaLebzeitNein(), t.kkVaLebzeitNeinFolge(m_s->anfrage().kasseText(t)),
        [](KkAntworten& w, bool ja) { w.nurLebzeit = ja; }, [this] { return m_s->antworten().nurLebzeit; });
}

// ---- summary -------------------------------------------------------------------------------------

void KkVollmachtAnfrageScreen::_zusammenfassung(QVBoxLayout* l)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    QWidget* seite = l->parentWidget();
    const KkVollmachtAnfrage& a = m_s->anfrage();
    const KkAntworten& w = m_s->antworten();
    const QString kasse = a.kasseText(t);
    _frage(l, t.kkVaZusTitel());

    auto abschnitt = [&](const QString& name, KkSchritt schritt, const QStringList& zeilen) {
        auto* karte = new Karte(Karte::Art::erhoben, seite);
        karte->setObjectName(QStringLiteral("kkva-zus-") + name);
        karte->inhalt()->setSpacing(6);
        for (int i = 0; i < zeilen.size(); ++i) {
            QLabel* z =
                Typo::textZeile(karte, TextStil{16, QFont::Normal, &AppColors::textPrimary}, {.text = zeilen[i]});
            z->setObjectName(QStringLiteral("kkva-zus-%1-%2").arg(name).arg(i));
            karte->inhalt()->addWidget(z);
        }
        auto* aendern = new Knopf(t.kkVaEtwasAendern(), Knopf::Art::text, Knopf::Ton::primaer, karte);
        aendern->setObjectName(QStringLiteral("kkva-aendern-") + name);
        aendern->setIconName(QStringLiteral("edit"));
        connect(aendern, &QAbstractButton::clicked, this, [this, schritt] {
            if (m_s->beschaeftigt())
                return;
            m_s->setZurZusammenfassung(true);
            m_s->gehe(schritt, 0);
        });
        karte->inhalt()->addWidget(aendern, 0, Qt::AlignRight);
        QPointer<Knopf> k(aendern);
        m_auffrischen << [this, k] {
            if (k)
                k->setEnabled(!m_s->beschaeftigt());
        };
        l->addWidget(karte);
        l->addSpacing(12);
    };

    const KkVorbelegt& v = a.vorbelegt;
    QStringList daten{t.kkVaZusDaten(v.name(), v.geburtsdatum.isEmpty() ? kLeer : _datum(v.geburtsdatum),
                                     v.versichertennummer.isEmpty() ? kLeer : v.versichertennummer)};
    if (w.datenOk == false && !w.korrektur.trimmed().isEmpty())
        daten << t.kkVaZusKorrektur(w.korrektur.trimmed());
    abschnitt(QStringLiteral("daten"), KkSchritt::daten, daten);

    const QString wer = a.bevollmaechtigter.name();
    abschnitt(QStringLiteral("wer"), KkSchritt::bevollmaechtigter, {t.kkVaZusWer(wer.isEmpty() ? kLeer : wer)});

    QStringList bereiche;
    for (KkBereich b : {KkBereich::kv, KkBereich::beitraege, KkBereich::pflege}) {
        const QString titel = kkvsBereichTitel(b, t);
        const std::optional<KkBereichWahl> wahl = w.wahl(b);
        bereiche << (wahl == KkBereichWahl::handeln    ? t.kkVaZusHandeln(titel)
                     : wahl == KkBereichWahl::auskunft ? t.kkVaZusAuskunft(titel)
                                                       : t.kkVaZusNein(titel));
    }
    abschnitt(QStringLiteral("bereiche"), KkSchritt::bereiche, bereiche);

    const std::optional<QString> ab = w.abWert();
    const std::optional<QString> bis = m_s->bisWert();
    QString gueltig;
    if (!ab && !bis)
        gueltig = t.kkVaZusSofort();
    else if (!ab)
        gueltig = t.kkVaZusBis(_datum(bis));
    else if (!bis)
        gueltig = t.kkVaZusAb(_datum(ab));
    else
        gueltig = t.kkVaZusAbBis(_datum(ab), _datum(bis));
    abschnitt(QStringLiteral("dauer"), KkSchritt::postUndDauer,
              {w.post == true ? t.kkVaZusPostJa(kasse) : t.kkVaZusPostNein(kasse),
               w.widerrufAlt == true ? t.kkVaZusWiderrufJa(kasse) : t.kkVaZusWiderrufNein(), gueltig,
               w.nurLebzeit == true ? t.kkVaZusLebzeitJa() : t.kkVaZusLebzeitNein()});
}

// ---- reading, German-form notice, signing -----------------------------------------------------------

QWidget* KkVollmachtAnfrageScreen::_lesen()
{
    const AppLocalizations& t = AppLocalizations::get(this);
    auto* seite = new QWidget;
    seite->setObjectName(kkvsSeitenKey(m_s->stelle()));
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* kopf = new QWidget(seite);
    auto* kl = new QVBoxLayout(kopf);
    kl->setContentsMargins(24, 20, 24, 12);
    kl->setSpacing(0);
    _frage(kl, t.kkVaLesenTitel());
    QLabel* erklaerung = Typo::textZeile(kopf, TextStil{15, QFont::Normal, &AppColors::textSecondary},
                                         {.name = QStringLiteral("kkva-lesen-erklaerung")});
    kl->addWidget(erklaerung);
    QPointer<QLabel> e(erklaerung);
    m_auffrischen << [this, e] {
        if (!e)
            return;
        const AppLocalizations& tt = AppLocalizations::get(this);
        const QString ansicht = m_s->ansicht();
        if (ansicht == m_s->anfrage().lesefassung())
            e->setText(ansicht == QLatin1String("leseexemplar") ? tt.kkVaLesenLeseexemplar() : tt.kkVaLesenOriginal());
        else
            e->setText(tt.kkVaLesenOriginalVergleich());
    };
    if (m_s->vergleichMoeglich()) {
        kl->addSpacing(12);
        auto* schalter = new SegmentKnoepfe(kopf);
        schalter->setObjectName(QStringLiteral("kkva-lesen-ansicht"));
        schalter->setOhneHaken(true);
        schalter->addSegment(t.kkVaLesenMeineSprache(), QStringLiteral("kkva-ansicht-leseexemplar"),
                             QStringLiteral("translate"));
        schalter->addSegment(t.kkVaLesenDeutsch(), QStringLiteral("kkva-ansicht-original"),
                             QStringLiteral("description"));
        connect(schalter, &SegmentKnoepfe::auswahlGeaendert, this, [this](int i) {
            const QString fassung = i == 0 ? QStringLiteral("leseexemplar") : QStringLiteral("original");
            if (fassung != m_s->ansicht())
                m_s->setAnsicht(fassung);
        });
        kl->addWidget(schalter);
        QPointer<SegmentKnoepfe> sk(schalter);
        m_auffrischen << [this, sk] {
            if (!sk)
                return;
            QSignalBlocker still(sk);
            sk->setAuswahl(m_s->ansicht() == QLatin1String("leseexemplar") ? 0 : 1);
        };
    }
    l->addWidget(kopf);
    auto* platz = new QWidget(seite);
    platz->setObjectName(QStringLiteral("kkva-pdf-platz"));
    auto* pl = new QVBoxLayout(platz);
    pl->setContentsMargins(0, 0, 0, 0);
    l->addWidget(platz, 1);
    m_pdfPlatz = platz;
    return seite;
}

void KkVollmachtAnfrageScreen::lesenAktualisieren()
{
    if (!m_pdfPlatz)
        return;
    const QString ansicht = m_s->ansicht();
    const QString schluessel = ansicht + QLatin1Char('/') + QString::number(int(m_s->pdfStand(ansicht)));
    if (schluessel == m_pdfSchluessel && m_pdf)
        return;
    m_pdfSchluessel = schluessel;
    if (m_pdf) {
        m_pdf->hide();
        m_pdf->deleteLater();
    }
    m_pdf = pdfFlaeche(ansicht);
    m_pdfPlatz->layout()->addWidget(m_pdf);
    m_pdf->show();
}

QWidget* KkVollmachtAnfrageScreen::pdfFlaeche(const QString& ansicht)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    auto* flaeche = new QWidget(m_pdfPlatz);
    flaeche->setObjectName(QStringLiteral("kkva-pdf-") + ansicht);
    auto* l = new QVBoxLayout(flaeche);
    l->setContentsMargins(0, 0, 0, 0);
    switch (m_s->pdfStand(ansicht)) {
    case KkVollmachtSteuerung::PdfStand::laedt: {
        auto* ring = new Fortschrittsring(36, flaeche);
        l->addWidget(ring, 0, Qt::AlignCenter);
        break;
    }
    case KkVollmachtSteuerung::PdfStand::da: {
        auto* viewer = new PdfAnsicht(flaeche);
        viewer->setObjectName(QStringLiteral("kkva-viewer-") + ansicht);
        l->addWidget(viewer);
        connect(viewer, &PdfAnsicht::geoeffnet, this,
                [this, ansicht](int seiten) { m_s->dokumentGeoeffnet(ansicht, seiten); });
        connect(viewer, &PdfAnsicht::seiteGeaendert, this,
                [this, ansicht](int seite) { m_s->seiteGezeigt(ansicht, seite); });
        viewer->oeffnen(m_s->pdf(ansicht),
                        QStringLiteral("kk_vollmacht_%1_%2.pdf").arg(m_s->anfrage().id).arg(ansicht));
        break;
    }
    case KkVollmachtSteuerung::PdfStand::fehlt: {
        l->addStretch(1);
        l->addWidget(new Icon(QStringLiteral("cloud_off"), 48, FarbRolle(&AppColors::textHint), flaeche), 0,
                     Qt::AlignHCenter);
        l->addSpacing(12);
        QLabel* text = Typo::textZeile(flaeche, TextStil{16, QFont::Normal, &AppColors::textPrimary},
                                       {.text = t.kkVaPdfFehler(), .name = QStringLiteral("kkva-pdf-fehler")});
        text->setAlignment(Qt::AlignCenter);
        text->setContentsMargins(24, 0, 24, 0);
        l->addWidget(text);
        l->addSpacing(12);
        auto* nochmal = new Knopf(t.retry(), Knopf::Art::umrandet, Knopf::Ton::primaer, flaeche);
        nochmal->setObjectName(QStringLiteral("kkva-pdf-nochmal"));
        connect(nochmal, &QAbstractButton::clicked, this, [this, ansicht] { m_s->pdfNochmal(ansicht); });
        l->addWidget(nochmal, 0, Qt::AlignHCenter);
        l->addStretch(1);
        break;
    }
    }
    return flaeche;
}

void KkVollmachtAnfrageScreen::_warumDeutsch(QVBoxLayout* l)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    QWidget* seite = l->parentWidget();
    l->addWidget(new Icon(QStringLiteral("translate"), 48, FarbRolle(&AppColors::primary), seite), 0, Qt::AlignLeft);
    l->addSpacing(12);
    _frage(l, t.kkVaDeutschTitel());
    _absatz(l, t.kkVaDeutschNurDeutsch(m_s->anfrage().kasseText(t)));
    QLabel* lese =
        _absatz(l, m_s->anfrage().leseexemplar ? t.kkVaDeutschLeseexemplar() : t.kkVaDeutschOhneLeseexemplar());
    lese->setObjectName(QStringLiteral("kkva-deutsch-lese"));
    _absatz(l, t.kkVaDeutschDeshalb(), false, true);
}

void KkVollmachtAnfrageScreen::_unterschreibenSeite(QVBoxLayout* l)
{
    const AppLocalizations& t = AppLocalizations::get(this);
    QWidget* seite = l->parentWidget();
    l->addWidget(new Icon(QStringLiteral("draw"), 48, FarbRolle(&AppColors::primary), seite), 0, Qt::AlignLeft);
    l->addSpacing(12);
    _frage(l, t.kkVaUnterschreibenTitel());
    _absatz(l, t.kkVaUnterschreibenText());
}

} // namespace norvana
