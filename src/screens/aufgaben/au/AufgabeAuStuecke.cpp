#include "screens/aufgaben/au/AufgabeAuScreen.h"

#include "l10n/AppLocalizations.h"
#include "l10n/Sprachcode.h"
#include "screens/aufgaben/au/AufgabeAuTeile.h"
#include "services/platform/Datumswahl.h"
#include "services/platform/Plattform.h"
#include "services/platform/Standbild.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/MaterialIcons.h"
#include "utils/SkelettFormat.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabeZeichnungen.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <unicode/numfmt.h>
#include <unicode/curramt.h>

// The pieces several views of the sick-note screen share, and its formats.

namespace norvana {

namespace {

QString alsQString(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QWidget* mitDeckkraft(QWidget* w, double deckkraft)
{
    if (deckkraft < 1.0) {
        auto* effekt = new QGraphicsOpacityEffect(w);
        effekt->setOpacity(deckkraft);
        w->setGraphicsEffect(effekt);
    }
    return w;
}

} // namespace

// ---- formats ------------------------------------------------------------------------

QDate AufgabeAuScreen::heute() const
{
    return m_st->heute();
}

QString AufgabeAuScreen::d(const QDate& datum) const
{
    return datum.toString(QStringLiteral("dd.MM.yyyy"));
}

QString AufgabeAuScreen::dKurz(const QDate& datum) const
{
    return datum.toString(QStringLiteral("dd.MM."));
}

QString AufgabeAuScreen::tag(const QDate& datum) const
{
    return musterText(QDateTime(datum, QTime(12, 0)), l10n().localeName(), u"EEEE").value_or(QString())
           + QStringLiteral(", ") + d(datum);
}

QString AufgabeAuScreen::tagKurz(const QDate& datum) const
{
    return musterText(QDateTime(datum, QTime(12, 0)), l10n().localeName(), u"EEEE").value_or(QString())
           + QStringLiteral(", ") + dKurz(datum);
}

QString AufgabeAuScreen::zeit(const QDateTime& wann) const
{
    const QDateTime ortszeit = wann.toLocalTime();
    return skelettText(ortszeit, l10n().localeName(), u"Hm").value_or(ortszeit.toString(QStringLiteral("HH:mm")));
}

QString AufgabeAuScreen::euro(qint64 cent)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> nf(
        icu::NumberFormat::createCurrencyInstance(icu::Locale("de_DE"), status));
    if (U_FAILURE(status) || !nf)
        return QString::number(double(cent) / 100, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) +
               QStringLiteral(" €");
    nf->setCurrency(u"EUR", status);
    icu::UnicodeString text;
    nf->format(double(cent) / 100, text);
    return alsQString(text);
}

bool AufgabeAuScreen::istHeute(const QDate& datum) const
{
    return datum == heute();
}

bool AufgabeAuScreen::deutsch() const
{
    return Sprachcode::sprache(l10n().localeName()) == QLatin1String("de");
}

bool AufgabeAuScreen::endetHeute() const
{
    return aufgabe().quelleAuEnde && istHeute(*aufgabe().quelleAuEnde);
}

bool AufgabeAuScreen::vorbei(const std::optional<QDate>& datum) const
{
    return datum && heute() > *datum;
}

QString AufgabeAuScreen::weiterText() const
{
    return l10n().continueLabel();
}

// ---- buttons ---------------------------------------------------------------------------

QWidget* AufgabeAuScreen::knopf(const QString& label, const QString& key, std::function<void()> aktion, bool rosa,
                                bool beschaeftigt, bool aus)
{
    auto* k = new AufgabeKnopf(label, aus ? std::function<void()>() : std::move(aktion), rosa, beschaeftigt);
    k->setObjectName(key);
    return k;
}

QWidget* AufgabeAuScreen::link(const QString& label, const QString& key, std::function<void()> aktion, bool aus)
{
    auto* k = new AufgabeLink(label, aus ? std::function<void()>() : std::move(aktion));
    k->setObjectName(key);
    return k;
}

QWidget* AufgabeAuScreen::laedtAnzeige()
{
    auto* ring = new Fortschrittsring(32);
    ring->setObjectName(QStringLiteral("aufgabe-laeuft"));
    auto* w = new QWidget;
    auto* lay = new QHBoxLayout(w);
    lay->setContentsMargins(0, 8, 0, 8);
    lay->addWidget(ring, 0, Qt::AlignHCenter);
    return w;
}

QWidget* AufgabeAuScreen::erledigtKnopf(const QString& key, std::function<void()> onPressed)
{
    if (!onPressed)
        onPressed = [this] { m_st->weiter(); };
    return knopf(l10n().aufgGemacht(), key, std::move(onPressed), true, laeuft(), laeuft());
}

QWidget* AufgabeAuScreen::angekommenKnopf(const QString& key, std::optional<AufgabePunkt> ziel)
{
    return knopf(
        l10n().aufgAngekommen(), key, [this, ziel] { m_st->angekommen(ziel); }, true, laeuft(), laeuft());
}

QWidget* AufgabeAuScreen::ortHinweis()
{
    auto* l = new AufgabeLeise(l10n().aufgOrtEinmal(), true);
    l->setObjectName(QStringLiteral("aufgabe-ort-hinweis"));
    return l;
}

QWidget* AufgabeAuScreen::andererWeg()
{
    return link(
        l10n().aufgAndererWeg(), QStringLiteral("aufgabe-anderer-weg"), [this] { m_st->wegWahlOeffnen(); }, laeuft());
}

// ---- cards --------------------------------------------------------------------------------

QWidget* AufgabeAuScreen::wahl(const QString& icon, const QString& key, std::function<void()> tippen,
                               const QString& titel, const WahlArt& art)
{
    const bool aus = laeuft() || art.aus;
    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(18, 18, 18, 18);
    spalte->setSpacing(10);
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(14);
    reihe->addWidget(new AufgabeSymbol(icon), 0, Qt::AlignTop);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(4);
    texte->addWidget(auText(titel, 18, QFont::Bold));
    if (!art.text.isEmpty())
        texte->addWidget(new AufgabeLeise(art.text));
    if (art.marke)
        texte->addWidget(art.marke);
    reihe->addLayout(texte, 1);
    if (art.rechts) {
        reihe->addWidget(art.rechts, 0, Qt::AlignVCenter);
    } else {
        auto* pfeil = auText(QString(), 22, QFont::Normal, &AufgabeFarben::textLeise);
        pfeil->setFont(MaterialIcons::schrift(24));
        pfeil->setText(QStringLiteral("chevron_right"));
        reihe->addWidget(pfeil, 0, Qt::AlignVCenter);
    }
    spalte->addLayout(reihe);
    if (art.unten)
        spalte->addWidget(art.unten);
    auto* flaeche = new AufgabeFlaeche(inhalt, false, aus ? std::function<void()>() : std::move(tippen));
    flaeche->setObjectName(key);
    flaeche->setEnabled(!aus);
    return mitDeckkraft(flaeche, aus ? 0.55 : 1.0);
}

QWidget* AufgabeAuScreen::fristPille(const QString& text, const QString& key, bool vorbeiFlag)
{
    auto* pille = vorbeiFlag ? new AufgabePille(text, &AufgabeFarben::rotFlaeche, &AufgabeFarben::rot)
                             : new AufgabePille(text, &AufgabeFarben::orangeFlaeche, &AufgabeFarben::orange);
    pille->setObjectName(key);
    auto* w = new QWidget;
    auto* lay = new QHBoxLayout(w);
    lay->setContentsMargins(0, 2, 0, 0);
    lay->addWidget(pille);
    lay->addStretch(1);
    return w;
}

QWidget* AufgabeAuScreen::persoenlichKarte(const QString& key, std::function<void()> tippen)
{
    QString text = l10n().aufgPersoenlichText();
    if (aufgabe().stelle) {
        const QStringList anschrift = aufgabe().stelle->anschrift();
        if (!anschrift.isEmpty())
            text += QStringLiteral(" · ") + anschrift.join(QStringLiteral(", "));
    }
    WahlArt art;
    art.text = text;
    if (aufgabe().fristPersoenlich) {
        const bool weg = vorbei(aufgabe().fristPersoenlich);
        art.marke = fristPille(weg ? l10n().aufgFristVorbei() : fristText(*aufgabe().fristPersoenlich),
                               QStringLiteral("aufgabe-frist-personal"), weg);
    }
    return wahl(QStringLiteral("directions_walk"), key, std::move(tippen), l10n().aufgPersoenlich(), art);
}

// ---- dates ------------------------------------------------------------------------------------

QWidget* AufgabeAuScreen::datumFeld(const QString& label, const QString& wert, bool leer, std::function<void()> tippen,
                                    const DatumArt& art)
{
    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(16, 14, 16, 14);
    spalte->setSpacing(6);
    QLabel* oben = auText(label, 13, QFont::Normal, &AufgabeFarben::textLeise);
    if (art.deutschesWort)
        oben->setLocale(QLocale(QLocale::German, QLocale::Germany));
    spalte->addWidget(oben);
    QLabel* unten = leer ? auText(wert, 16, QFont::Bold, &AufgabeFarben::rosa) : auText(wert, 21, QFont::Bold);
    if (!leer && art.zahl) {
        QFont f = unten->font();
        f.setFamilies({QStringLiteral("monospace")});
        f.setStyleHint(QFont::Monospace);
        unten->setFont(f);
    }
    unten->setObjectName(art.key.isEmpty() ? QString() : art.key + QStringLiteral("-wert"));
    spalte->addWidget(unten);
    auto* flaeche = new AufgabeFlaeche(inhalt, false, laeuft() ? std::function<void()>() : std::move(tippen), {}, 18);
    if (!art.key.isEmpty())
        flaeche->setObjectName(art.key);
    return flaeche;
}

void AufgabeAuScreen::datumWaehlen(AufgabeAuSteuerung::DatumFeld feld)
{
    QPointer<AufgabeAuScreen> self(this);
    m_st->datumWaehlen(feld, [self](std::optional<QDate> anfang) -> QCoro::Task<std::optional<QDate>> {
        if (!self)
            co_return std::nullopt;
        const QDate jetzt = self->heute();
        const QDate erster(jetzt.year() - 2, 1, 1);
        const QDate letzter(jetzt.year() + 2, 12, 31);
        auto t = Plattform::hole<Datumswahl>().waehlen(self, anfang.value_or(jetzt), erster, letzter);
        const std::optional<QDate> gewaehlt = co_await t;
        co_return gewaehlt;
    });
}

// ---- sample sheets and numbers ---------------------------------------------------------------

QWidget* AufgabeAuScreen::musterPaar(const std::optional<QString>& hinein)
{
    auto datum = [this](const std::optional<QDate>& t) {
        return t.value_or(heute()).toString(QStringLiteral("dd.MM.yy"));
    };
    const QString von = datum(aufgabe().auVon);
    const QString bis = datum(aufgabe().auBis);
    auto haelfte = [&](bool links) {
        auto* pille = links ? new AufgabePille(QStringLiteral("✓ ") + hinein.value_or(l10n().aufgInUmschlag()),
                                               &AufgabeFarben::gruenFlaeche, &AufgabeFarben::gruen)
                            : new AufgabePille(QStringLiteral("✕ ") + l10n().aufgBehalten(),
                                               &AufgabeFarben::rotFlaeche, &AufgabeFarben::rot);
        auto* muster = new AuMuster(!links, von, bis, von, l10n().aufgKeineDiagnose());
        auto* w = new QWidget;
        auto* lay = new QVBoxLayout(w);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(8);
        lay->addWidget(pille, 0, Qt::AlignHCenter);
        lay->addWidget(muster);
        return w;
    };
    QWidget* paar = auReihe({haelfte(true), haelfte(false)}, 12);
    paar->setObjectName(QStringLiteral("aufgabe-muster"));
    return paar;
}

QStringList AufgabeAuScreen::nummernZeilen() const
{
    QStringList zeilen;
    const std::optional<AufgabeStelle>& stelle = aufgabe().stelle;
    if (!stelle)
        return zeilen;
    if (stelle->kundennummer)
        zeilen << QStringLiteral("Kundennummer ") + *stelle->kundennummer;
    if (stelle->bgNummer)
        zeilen << QStringLiteral("BG-Nummer ") + *stelle->bgNummer;
    return zeilen;
}

// ---- text fields ----------------------------------------------------------------------------

QWidget* AufgabeAuScreen::feld(QLineEdit* eingabe, const FeldArt& art)
{
    auto* w = new QWidget;
    auto* spalte = new QVBoxLayout(w);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(4);
    if (!art.label.isEmpty())
        spalte->addWidget(auText(art.label, 13, QFont::Normal, &AufgabeFarben::textLeise));
    auto* reihe = new QHBoxLayout;
    reihe->setSpacing(8);
    if (!art.prefix.isEmpty()) {
        auto* icon = auText(QString(), 22, QFont::Normal, &AufgabeFarben::textLeise);
        icon->setFont(MaterialIcons::schrift(22));
        icon->setText(art.prefix);
        reihe->addWidget(icon);
    }
    eingabe->setPlaceholderText(art.hint);
    eingabe->setMinimumHeight(48);
    QFont schrift = eingabe->font();
    schrift.setPixelSize(16);
    eingabe->setFont(schrift);
    aufgabeFeld(eingabe, true);
    eingabe->setEnabled(!laeuft());
    reihe->addWidget(eingabe, 1);
    eingabe->setParent(w);
    eingabe->show();
    spalte->addLayout(reihe);
    return w;
}

// ---- photo -------------------------------------------------------------------------------------

QWidget* AufgabeAuScreen::fotoFeld(const QString& code, const QString& titel)
{
    const bool gesendet = m_st->fotoGesendet(code);
    QPointer<AufgabeAuScreen> self(this);
    auto aufnehmen = [self]() -> QCoro::Task<std::optional<QString>> {
        if (!self)
            co_return std::nullopt;
        auto t = Plattform::hole<Standbild>().aufnehmen(self, 85);
        const std::optional<QString> pfad = co_await t;
        co_return pfad;
    };
    auto* feldWidget = new AufgabeFotoFeld(
        titel, l10n().aufgFreiwillig(), [this, code, aufnehmen] { m_st->foto(code, aufnehmen); },
        gesendet ? std::optional<QString>(l10n().aufgFotoOk()) : std::nullopt, m_st->fotoSchritt() == code);
    feldWidget->setObjectName(QStringLiteral("aufgabe-foto-") + code);
    if (!m_st->fotoFehlgeschlagen(code))
        return feldWidget;
    auto* fehler = new AufgabeLeise(m_st->fotoFehler(code, l10n()));
    fehler->setObjectName(QStringLiteral("aufgabe-foto-fehler"));
    return auSpalte({feldWidget, fehler}, 8);
}

} // namespace norvana
