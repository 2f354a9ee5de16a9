#include "screens/aufgaben/au/AufgabeAuScreen.h"

#include "l10n/AppLocalizations.h"
#include "l10n/Sprachcode.h"
#include "screens/aufgaben/au/AufgabeAuTeile.h"
#include "services/Dienste.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiService.h"
#include "services/platform/Datumswahl.h"
#include "services/platform/Plattform.h"
#include "services/platform/Standbild.h"
#include "services/standort/Standort.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/MaterialIcons.h"
#include "utils/FotoAblage.h"
#include "utils/Geodaesie.h"
#include "utils/SkelettFormat.h"
#include "utils/Uhr.h"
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

QDate AufgabeAuSteuerung::heute() const
{
    return Uhr::jetzt().date();
}

QString AufgabeAuSteuerung::d(const QDate& datum) const
{
    return datum.toString(QStringLiteral("dd.MM.yyyy"));
}

QString AufgabeAuSteuerung::dKurz(const QDate& datum) const
{
    return datum.toString(QStringLiteral("dd.MM."));
}

QString AufgabeAuSteuerung::tag(const QDate& datum) const
{
    return musterText(QDateTime(datum, QTime(12, 0)), l10n().localeName(), u"EEEE").value_or(QString())
           + QStringLiteral(", ") + d(datum);
}

QString AufgabeAuSteuerung::tagKurz(const QDate& datum) const
{
    return musterText(QDateTime(datum, QTime(12, 0)), l10n().localeName(), u"EEEE").value_or(QString())
           + QStringLiteral(", ") + dKurz(datum);
}

QString AufgabeAuSteuerung::zeit(const QDateTime& wann) const
{
    const QDateTime ortszeit = wann.toLocalTime();
    return skelettText(ortszeit, l10n().localeName(), u"Hm").value_or(ortszeit.toString(QStringLiteral("HH:mm")));
}

QString AufgabeAuSteuerung::euro(qint64 cent)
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

bool AufgabeAuSteuerung::istHeute(const QDate& datum) const
{
    return datum == heute();
}

bool AufgabeAuSteuerung::deutsch() const
{
    return Sprachcode::sprache(l10n().localeName()) == QLatin1String("de");
}

bool AufgabeAuSteuerung::endetHeute() const
{
    return m_a.quelleAuEnde && istHeute(*m_a.quelleAuEnde);
}

bool AufgabeAuSteuerung::vorbei(const std::optional<QDate>& datum) const
{
    return datum && heute() > *datum;
}

QString AufgabeAuSteuerung::weiterText() const
{
    return l10n().continueLabel();
}

// ---- buttons ---------------------------------------------------------------------------

QWidget* AufgabeAuSteuerung::knopf(const QString& label, const QString& key, std::function<void()> aktion, bool rosa,
                                   bool beschaeftigt, bool aus)
{
    auto* k = new AufgabeKnopf(label, aus ? std::function<void()>() : std::move(aktion), rosa, beschaeftigt);
    k->setObjectName(key);
    return k;
}

QWidget* AufgabeAuSteuerung::link(const QString& label, const QString& key, std::function<void()> aktion, bool aus)
{
    auto* k = new AufgabeLink(label, aus ? std::function<void()>() : std::move(aktion));
    k->setObjectName(key);
    return k;
}

QWidget* AufgabeAuSteuerung::laedtAnzeige()
{
    auto* ring = new Fortschrittsring(32);
    ring->setObjectName(QStringLiteral("aufgabe-laeuft"));
    auto* w = new QWidget;
    auto* lay = new QHBoxLayout(w);
    lay->setContentsMargins(0, 8, 0, 8);
    lay->addWidget(ring, 0, Qt::AlignHCenter);
    return w;
}

QWidget* AufgabeAuSteuerung::erledigtKnopf(const QString& key, std::function<void()> onPressed)
{
    if (!onPressed)
        onPressed = [this] { schritt(); };
    return knopf(l10n().aufgGemacht(), key, std::move(onPressed), true, m_laeuft, m_laeuft);
}

QWidget* AufgabeAuSteuerung::angekommenKnopf(const QString& key, std::optional<AufgabePunkt> ziel)
{
    return knopf(
        l10n().aufgAngekommen(), key,
        [this, ziel]() -> void {
            [](AufgabeAuSteuerung* s, std::optional<AufgabePunkt> z) -> QCoro::Task<> {
                QPointer<AufgabeAuSteuerung> self(s);
                s->m_laeuft = true;
                s->m_fehler.reset();
                s->aktualisieren();
                auto messen = s->distanzZu(z);
                const std::optional<int> distanz = co_await messen;
                if (!self)
                    co_return;
                s->schritt({}, std::nullopt, distanz);
            }(this, ziel);
        },
        true, m_laeuft, m_laeuft);
}

QCoro::Task<std::optional<int>> AufgabeAuSteuerung::distanzZu(std::optional<AufgabePunkt> ziel)
{
    if (!ziel)
        co_return std::nullopt;
    auto frage = Dienste::hole<Standort>().hier();
    const std::optional<GeoPunkt> hier = co_await frage;
    if (!hier)
        co_return std::nullopt;
    co_return ganzeMeter(*hier, GeoPunkt{ziel->lat, ziel->lon});
}

QWidget* AufgabeAuSteuerung::ortHinweis()
{
    auto* l = new AufgabeLeise(l10n().aufgOrtEinmal(), true);
    l->setObjectName(QStringLiteral("aufgabe-ort-hinweis"));
    return l;
}

QWidget* AufgabeAuSteuerung::andererWeg()
{
    return link(
        l10n().aufgAndererWeg(), QStringLiteral("aufgabe-anderer-weg"),
        [this] {
            m_wegWahl = true;
            aktualisieren();
        },
        m_laeuft);
}

// ---- cards --------------------------------------------------------------------------------

QWidget* AufgabeAuSteuerung::wahl(const QString& icon, const QString& key, std::function<void()> tippen,
                                  const QString& titel, const WahlArt& art)
{
    const bool aus = m_laeuft || art.aus;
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

QWidget* AufgabeAuSteuerung::fristPille(const QString& text, const QString& key, bool vorbeiFlag)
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

QWidget* AufgabeAuSteuerung::persoenlichKarte(const QString& key, std::function<void()> tippen)
{
    QString text = l10n().aufgPersoenlichText();
    if (m_a.stelle) {
        const QStringList anschrift = m_a.stelle->anschrift();
        if (!anschrift.isEmpty())
            text += QStringLiteral(" · ") + anschrift.join(QStringLiteral(", "));
    }
    WahlArt art;
    art.text = text;
    if (m_a.fristPersoenlich) {
        const bool weg = vorbei(m_a.fristPersoenlich);
        art.marke = fristPille(weg ? l10n().aufgFristVorbei() : fristText(*m_a.fristPersoenlich),
                               QStringLiteral("aufgabe-frist-personal"), weg);
    }
    return wahl(QStringLiteral("directions_walk"), key, std::move(tippen), l10n().aufgPersoenlich(), art);
}

// ---- dates ------------------------------------------------------------------------------------

QWidget* AufgabeAuSteuerung::datumFeld(const QString& label, const QString& wert, bool leer,
                                       std::function<void()> tippen, const DatumArt& art)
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
    auto* flaeche = new AufgabeFlaeche(inhalt, false, m_laeuft ? std::function<void()>() : std::move(tippen), {}, 18);
    if (!art.key.isEmpty())
        flaeche->setObjectName(art.key);
    return flaeche;
}

QCoro::Task<std::optional<QDate>> AufgabeAuSteuerung::datumWaehlen(std::optional<QDate> anfang)
{
    const QDate jetzt = heute();
    const QDate erster(jetzt.year() - 2, 1, 1);
    const QDate letzter(jetzt.year() + 2, 12, 31);
    auto t = Plattform::hole<Datumswahl>().waehlen(this, anfang.value_or(jetzt), erster, letzter);
    const std::optional<QDate> gewaehlt = co_await t;
    co_return gewaehlt;
}

// ---- sample sheets and numbers ---------------------------------------------------------------

QWidget* AufgabeAuSteuerung::musterPaar(const std::optional<QString>& hinein)
{
    auto datum = [this](const std::optional<QDate>& t) {
        return t.value_or(heute()).toString(QStringLiteral("dd.MM.yy"));
    };
    const QString von = datum(m_a.auVon);
    const QString bis = datum(m_a.auBis);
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

QStringList AufgabeAuSteuerung::nummernZeilen() const
{
    QStringList zeilen;
    if (!m_a.stelle)
        return zeilen;
    if (m_a.stelle->kundennummer)
        zeilen << QStringLiteral("Kundennummer ") + *m_a.stelle->kundennummer;
    if (m_a.stelle->bgNummer)
        zeilen << QStringLiteral("BG-Nummer ") + *m_a.stelle->bgNummer;
    return zeilen;
}

// ---- text fields ----------------------------------------------------------------------------

QWidget* AufgabeAuSteuerung::feld(QLineEdit* eingabe, const FeldArt& art)
{
    const AufgabeFarben& f = AufgabeFarben::von(this);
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
    // Filled and rounded; no line while idle, the accent line while focused.
    eingabe->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: none; border-radius: 14px;"
                                          " padding: 10px 14px; border-bottom: 2px solid transparent; }"
                                          "QLineEdit:focus { border-bottom: 2px solid %3; }")
                               .arg(f.grauFlaeche.name(QColor::HexArgb), f.text.name(), f.rosa.name()));
    eingabe->setEnabled(!m_laeuft);
    reihe->addWidget(eingabe, 1);
    eingabe->setParent(w);
    eingabe->show();
    spalte->addLayout(reihe);
    return w;
}

// ---- photo -------------------------------------------------------------------------------------

QWidget* AufgabeAuSteuerung::fotoFeld(const QString& code, const QString& titel)
{
    const bool gesendet = m_fotosGesendet.contains(code);
    auto* feldWidget = new AufgabeFotoFeld(
        titel, l10n().aufgFreiwillig(), [this, code] { foto(code); },
        gesendet ? std::optional<QString>(l10n().aufgFotoOk()) : std::nullopt, m_fotoSchritt == code);
    feldWidget->setObjectName(QStringLiteral("aufgabe-foto-") + code);
    if (!m_fotosFehler.contains(code))
        return feldWidget;
    auto* fehler = new AufgabeLeise(l10n().aufgFotoFehler());
    fehler->setObjectName(QStringLiteral("aufgabe-foto-fehler"));
    return auSpalte({feldWidget, fehler}, 8);
}

QCoro::Task<> AufgabeAuSteuerung::foto(QString code)
{
    // One photo at a time.
    if (m_fotoSchritt)
        co_return;
    QPointer<AufgabeAuSteuerung> self(this);
    m_fotoSchritt = code;
    aktualisieren();
    auto aufnahme = Plattform::hole<Standbild>().aufnehmen(this, 85);
    const std::optional<QString> pfad = co_await aufnahme;
    if (!self) {
        if (pfad)
            FotoAblage::entfernen(*pfad);
        co_return;
    }
    if (!pfad) {
        m_fotoSchritt.reset();
        aktualisieren();
        co_return;
    }
    auto hochladen = m_api->aufgaben().aufgabeFoto(m_a.id, code, *pfad);
    const bool ok = co_await hochladen;
    // The sheet names the member's illness: gone once the server has answered, whatever it said.
    FotoAblage::entfernen(*pfad);
    if (!self)
        co_return;
    m_fotoSchritt.reset();
    if (ok) {
        m_fotosGesendet.insert(code);
        m_fotosFehler.remove(code);
    } else {
        m_fotosFehler.insert(code);
    }
    aktualisieren();
}

} // namespace norvana
