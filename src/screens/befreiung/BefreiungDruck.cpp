#include "screens/befreiung/BefreiungAntragScreen.h"

#include "l10n/AppLocalizations.h"
#include "models/befreiung/BefreiungSchritt.h"
#include "services/Dienste.h"
#include "toolkit/Fortschrittsring.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Typo.h"
#include "widgets/FileViewer.h"
#include "widgets/aufgaben/AufgabeTeile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace norvana {

namespace {

// An icon in the accent colour beside its texts.
QWidget* druckZeile(const AufgabeFarben& f, const QString& icon, const QList<QWidget*>& texte)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(14);
    auto* symbol = new QLabel(icon);
    symbol->setFont(MaterialIcons::schrift(24));
    QPalette p = symbol->palette();
    p.setColor(QPalette::WindowText, f.rosa);
    symbol->setPalette(p);
    l->addWidget(symbol, 0, Qt::AlignVCenter);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    for (QWidget* t : texte)
        spalte->addWidget(t);
    l->addLayout(spalte, 1);
    return w;
}

bool mitNachweisen(const BefreiungAntragScreen& s)
{
    const BefreiungAntrag* b = s.steuerung().b();
    return b && b->pdf.nachweise > 0;
}

QWidget* formularZeile(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    QString text = t.befrFormularVon(s.kasseKurz());
    if (const std::optional<int> seiten = s.seiten())
        text += QStringLiteral(" · ") + t.befrSeiten(*seiten);
    return druckZeile(AufgabeFarben::von(&s), QStringLiteral("description"),
                      {Typo::festeZeile(nullptr, {16, QFont::DemiBold, AufgabeFarben::von(&s).text},
                                        {.text = text, .durchlassen = false})});
}

BefreiungAnsicht befrD1(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    BefreiungAnsicht a;
    a.oben = t.befrKopfDruck(s.kasseKurz());
    a.titel = t.befrD1Frage();
    QList<QWidget*> zeilen{formularZeile(s)};
    if (mitNachweisen(s))
        zeilen << druckZeile(f, QStringLiteral("photo_camera"),
                             {Typo::festeZeile(nullptr, {16, QFont::DemiBold, f.text},
                                               {.text = t.befrNachweise(), .durchlassen = false})});
    auto* karte = new AufgabeKarte(zeilen);
    karte->setObjectName(QStringLiteral("befr-d1-karte"));
    a.inhalt << karte << new AufgabeLeise(t.befrD1Text(), true);
    QPointer<BefreiungAntragScreen> self(&s);
    a.knoepfe << s.knopf(QStringLiteral("befr-d1-ja"), t.befrD1Ja(), [self] {
        if (self)
            self->steuerung().druck().drucken(QStringLiteral("verein"));
    });
    a.knoepfe << s.knopf(
        QStringLiteral("befr-d1-selbst"), t.befrSelbstDrucken(),
        [self] {
            if (self)
                self->steuerung().druck().drucken(QStringLiteral("selbst"));
        },
        false);
    return a;
}

BefreiungAnsicht befrD3(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    BefreiungAnsicht a;
    a.oben = t.befrKopfAntrag(s.kasseKurz());
    a.titel = t.befrD3Titel();
    a.bild = new AufgabeAbzeichen(QStringLiteral("check"), &AufgabeFarben::gruen, &AufgabeFarben::gruenFlaeche);
    auto* karte = new AufgabeKarte({druckZeile(
        f, QStringLiteral("inventory_2"),
        {Typo::festeZeile(nullptr, {16, QFont::Normal, f.text}, {.text = t.befrD3Text(), .durchlassen = false})})});
    karte->setObjectName(QStringLiteral("befr-d3-karte"));
    QLabel* frage =
        Typo::festeZeile(nullptr, {18, QFont::Bold, f.text}, {.text = t.befrD3Frage(), .durchlassen = false});
    frage->setAlignment(Qt::AlignCenter);
    a.inhalt << karte << frage;
    QPointer<BefreiungAntragScreen> self(&s);
    a.knoepfe << s.knopf(QStringLiteral("befr-d3-ja"), t.befrD3Ja(), [self] {
        if (self)
            self->steuerung().druck().terminOeffnen();
    });
    a.knoepfe << s.knopf(
        QStringLiteral("befr-d3-selbst"), t.befrSelbstDrucken(),
        [self] {
            if (self)
                self->steuerung().druck().terminNein();
        },
        false);
    return a;
}

// "PDF öffnen", or the ring while this version downloads.
QWidget* oeffnenLabel(BefreiungAntragScreen& s, const QString& fassung)
{
    if (s.steuerung().druck().pdfLaedt(fassung)) {
        auto* ring = new Fortschrittsring(28);
        ring->setFixedSize(28, 28);
        ring->setObjectName(QStringLiteral("befr-pdf-laedt"));
        return ring;
    }
    QLabel* l = Typo::festeZeile(nullptr, {15, QFont::ExtraBold, AufgabeFarben::von(&s).rosa},
                                 {.text = AppLocalizations::get(&s).befrPdfOeffnen(), .durchlassen = false});
    l->setWordWrap(false);
    return l;
}

BefreiungAnsicht befrD5(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    BefreiungAnsicht a;
    a.oben = t.befrKopfDruck(s.kasseKurz());
    a.titel = t.befrD5Frage();
    QPointer<BefreiungAntragScreen> self(&s);
    auto oeffnen = [self](const QString& fassung) {
        return [self, fassung] {
            if (self)
                self->pdfOeffnen(fassung);
        };
    };
    QString zweite;
    if (const std::optional<int> seiten = s.seiten())
        zweite = t.befrSeiten(*seiten) + QStringLiteral(" A4");
    a.inhalt << s.wahlKarte(QStringLiteral("befr-d5-formular"), QStringLiteral("description"),
                            t.befrFormularVon(s.kasseKurz()), zweite, oeffnenLabel(s, QStringLiteral("antrag")),
                            nullptr, false, oeffnen(QStringLiteral("antrag")));
    if (mitNachweisen(s))
        a.inhalt << s.wahlKarte(QStringLiteral("befr-d5-nachweise"), QStringLiteral("photo_camera"),
                                t.befrD5Nachweise(), {}, oeffnenLabel(s, QStringLiteral("nachweise")), nullptr, false,
                                oeffnen(QStringLiteral("nachweise")));
    a.inhalt << new AufgabeLeise(t.befrD5Hinweis(), true);
    a.knoepfe << s.knopf(QStringLiteral("befr-d5-gedruckt"), t.befrD5Gedruckt(), [self] {
        if (self)
            self->steuerung().druck().selbstGedruckt();
    });
    auto* spaeter = new AufgabeLink(
        t.later(), s.steuerung().sendet() ? std::function<void()>{} : [self] {
            if (self)
                self->schliessen();
        });
    spaeter->setObjectName(QStringLiteral("befr-d5-spaeter"));
    a.knoepfe << spaeter;
    return a;
}

QWidget* treffpunktZeile(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    return druckZeile(f, QStringLiteral("place"),
                      {Typo::festeZeile(nullptr, {15, QFont::Normal, f.text},
                                        {.text = t.befrD4Ort(t.treffpunktKurzfrage()), .durchlassen = false})});
}

BefreiungAnsicht befrD4(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    BefreiungSteuerung& st = s.steuerung();
    BefreiungAnsicht a;
    a.oben = t.befrKopfTermin();
    a.titel = t.befrD4Frage();
    QPointer<BefreiungAntragScreen> self(&s);
    if (!st.druck().tage()) {
        if (!st.druck().tageLaedt()) {
            auto laden = st.druck().zeitenLaden();
            Q_UNUSED(laden)
        }
        auto* rahmen = new QWidget;
        auto* rl = new QHBoxLayout(rahmen);
        rl->setContentsMargins(16, 16, 16, 16);
        auto* ring = new Fortschrittsring(36);
        ring->setObjectName(QStringLiteral("befr-d4-laedt"));
        rl->addWidget(ring, 0, Qt::AlignCenter);
        a.inhalt << rahmen;
    } else if (st.druck().tage()->isEmpty()) {
        if (!st.druck().tageFehler()) {
            auto* karte = new AufgabeKarte({Typo::festeZeile(nullptr, {16, QFont::Normal, f.text},
                                                             {.text = t.befrD4KeineZeiten(), .durchlassen = false})});
            karte->setObjectName(QStringLiteral("befr-d4-keine"));
            a.inhalt << karte;
        }
    } else {
        const QString sprache = t.localeName();
        QList<QWidget*> tage;
        for (const BefreiungTerminTag& tag : *st.druck().tage()) {
            const QDate d = tag.datum;
            tage << s.chip(
                st.druck().tag() == d, QStringLiteral("befr-tag-") + befreiungIsoDatum(d),
                [self, d] {
                    if (self)
                        self->steuerung().druck().tagWaehlen(d);
                },
                befreiungTagKurz(d, sprache));
        }
        a.inhalt << s.raster(tage, 5, 6);
        QList<QWidget*> zeiten;
        for (const QString& z : st.druck().zeitenDesTags())
            zeiten << s.chip(
                st.druck().zeit() == z, QStringLiteral("befr-zeit-") + z,
                [self, z] {
                    if (self)
                        self->steuerung().druck().zeitWaehlen(z);
                },
                z);
        if (!zeiten.isEmpty())
            a.inhalt << s.raster(zeiten, 3, 8);
    }
    a.inhalt << treffpunktZeile(s);
    if (st.druck().tageFehler())
        a.knoepfe << s.knopf(QStringLiteral("befr-d4-nochmal"), t.retry(), [self] {
            if (self)
                self->steuerung().druck().zeitenNochmal();
        });
    if (st.druck().tag() && st.druck().zeit())
        a.knoepfe << s.knopf(
            QStringLiteral("befr-d4-bestaetigen"),
            t.befrD4Bestaetigen(befreiungTagText(*st.druck().tag(), t.localeName()), *st.druck().zeit()), [self] {
                if (self)
                    self->steuerung().druck().terminBuchen();
            });
    return a;
}

BefreiungAnsicht befrD4Gebucht(BefreiungAntragScreen& s, const BefreiungTermin& termin)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    BefreiungAnsicht a;
    a.oben = t.befrKopfTermin();
    a.titel = t.befrD4GebuchtTitel();
    a.bild =
        new AufgabeAbzeichen(QStringLiteral("event_available"), &AufgabeFarben::gruen, &AufgabeFarben::gruenFlaeche);
    const QString text =
        t.befrD4GebuchtText(befreiungTagText(termin.datum, t.localeName()), termin.zeit.value_or(QString()),
                            t.appointments(), t.treffpunktKurzfrage());
    auto* karte = new AufgabeKarte(
        {druckZeile(f, QStringLiteral("event"),
                    {Typo::festeZeile(nullptr, {16, QFont::Normal, f.text}, {.text = text, .durchlassen = false})})});
    karte->setObjectName(QStringLiteral("befr-d4-gebucht"));
    a.inhalt << karte;
    a.knoepfe << s.schliessenKnopf();
    return a;
}

BefreiungAnsicht befrTermin(BefreiungAntragScreen& s)
{
    const BefreiungAntrag* b = s.steuerung().b();
    if (b && b->termin && b->termin->zeit && !s.steuerung().druck().terminWaehlen())
        return befrD4Gebucht(s, *b->termin);
    return befrD4(s);
}

} // namespace

void BefreiungAntragScreen::pdfOeffnen(const QString& fassung)
{
    m_s->druck().pdfZeigen(fassung);
}

void BefreiungAntragScreen::druckEintragen()
{
    ansichtSetzen(QStringLiteral("d1_druck_wahl"), befrD1);
    ansichtSetzen(QStringLiteral("d3_gedruckt"), befrD3);
    ansichtSetzen(QStringLiteral("d5_selbst_drucken"), befrD5);
    ansichtSetzen(QStringLiteral("d4_termin"), befrTermin);
    abgabeEintragen();
}

} // namespace norvana
