#include "screens/befreiung/BefreiungAntragScreen.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Typo.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/unterschrift/UnterschriftFeld.h"

#include <QLineEdit>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace norvana {

namespace {

QWidget* unterschriftZeile(const AufgabeFarben& f, const QString& icon, const QList<QWidget*>& texte)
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
    l->addWidget(symbol, 0, Qt::AlignTop);
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    for (QWidget* t : texte)
        spalte->addWidget(t);
    l->addLayout(spalte, 1);
    return w;
}

// Shown once right after the signature, before the view of the server's next step.
BefreiungAnsicht befrC7Ansicht(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    BefreiungAnsicht a;
    a.oben = t.befrKopfAntrag(s.kasseKurz());
    a.titel = t.befrC7Titel();
    a.bild = new AufgabeAbzeichen(QStringLiteral("check"), &AufgabeFarben::gruen, &AufgabeFarben::gruenFlaeche);
    QStringList zweite;
    if (const std::optional<int> seiten = s.seiten())
        zweite << t.befrSeiten(*seiten);
    zweite << t.befrC7Gespeichert();
    auto* karte = new AufgabeKarte(
        {unterschriftZeile(f, QStringLiteral("description"),
                           {Typo::festeZeile(nullptr, {16, QFont::DemiBold, f.text},
                                             {.text = t.befrC7Formular(s.kasseKurz()), .durchlassen = false}),
                            new AufgabeLeise(zweite.join(QStringLiteral(" · ")))}),
         unterschriftZeile(f, QStringLiteral("arrow_forward"),
                           {Typo::festeZeile(nullptr, {15, QFont::Normal, f.text},
                                             {.text = t.befrC7Naechstes(s.kasseKurz()), .durchlassen = false})})});
    karte->setObjectName(QStringLiteral("befr-c7-karte"));
    a.inhalt << karte;
    QPointer<BefreiungAntragScreen> self(&s);
    a.knoepfe << s.knopf(QStringLiteral("befr-c7-weiter"), t.continueLabel(), [self] {
        if (self)
            self->steuerung().setC7Offen(false);
    });
    return a;
}

QWidget* teilZeile(const AufgabeFarben& f, const QString& teil, const QString& stand)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    l->addWidget(Typo::festeZeile(nullptr, {15, QFont::Normal, f.text}, {.text = teil, .durchlassen = false}), 1);
    auto* haken = new QLabel(QStringLiteral("check"));
    haken->setFont(MaterialIcons::schrift(18));
    QPalette p = haken->palette();
    p.setColor(QPalette::WindowText, f.gruen);
    haken->setPalette(p);
    l->addWidget(haken);
    l->addWidget(Typo::festeZeile(nullptr, {14, QFont::Bold, f.gruen}, {.text = stand, .durchlassen = false}));
    return w;
}

// Read, sign, request the code, sign with it.
BefreiungAnsicht befrC6Ansicht(BefreiungAntragScreen& s)
{
    const AppLocalizations& t = AppLocalizations::get(&s);
    const AufgabeFarben& f = AufgabeFarben::von(&s);
    BefreiungSteuerung& st = s.steuerung();
    const BefreiungAntrag* antrag = st.b();
    BefreiungAnsicht a;
    a.oben = t.befrKopfSchritt(s.kasseKurz(), QStringLiteral("6"), QStringLiteral("6"));
    a.titel = t.befrC6Frage();
    a.nummer = 6;
    QPointer<BefreiungAntragScreen> self(&s);

    QStringList formular;
    if (antrag && antrag->formular && antrag->formular->titel)
        formular << *antrag->formular->titel;
    if (antrag && antrag->formular && antrag->formular->code)
        formular << *antrag->formular->code;
    formular << s.jahr();
    auto* kopf = new QWidget;
    auto* kl = new QHBoxLayout(kopf);
    kl->setContentsMargins(0, 0, 0, 0);
    kl->setSpacing(12);
    kl->addWidget(
        new AufgabeSymbol(QStringLiteral("description"), &AufgabeFarben::rosa, &AufgabeFarben::rosaFlaeche, 42), 0,
        Qt::AlignTop);
    auto* ks = new QVBoxLayout;
    ks->setSpacing(2);
    ks->addWidget(Typo::festeZeile(nullptr, {16, QFont::Bold, f.text}, {.text = s.kasseName(), .durchlassen = false}));
    ks->addWidget(new AufgabeLeise(formular.join(QStringLiteral(" · "))));
    kl->addLayout(ks, 1);
    auto* uebersicht = new AufgabeKarte({kopf, teilZeile(f, t.befrTeilPerson(), t.befrAusgefuellt()),
                                         teilZeile(f, t.befrTeilFamilienstand(), t.befrAusgefuellt()),
                                         teilZeile(f, t.befrTeilKonto(), t.befrAusgefuellt()),
                                         teilZeile(f, t.befrTeilHaushalt(), t.befrAusgefuellt()),
                                         teilZeile(f, t.befrTeilEinnahmen(), t.befrAusDenReitern())});
    uebersicht->setObjectName(QStringLiteral("befr-c6-uebersicht"));
    a.inhalt << uebersicht;

    const bool deutsch = t.localeName() == QLatin1String("de") || s.nurDeutsch();
    QStringList zweite;
    if (const std::optional<int> seiten = s.seiten())
        zweite << t.befrSeiten(*seiten);
    if (st.gelesen())
        zweite << QStringLiteral("✓ ") + t.befrC6Gelesen();
    a.inhalt << s.wahlKarte(QStringLiteral("befr-c6-ansehen"),
                            deutsch ? QStringLiteral("visibility") : QStringLiteral("translate"),
                            deutsch ? t.befrC6AnsehenDe() : t.befrC6Ansehen(), zweite.join(QStringLiteral(" · ")),
                            nullptr, nullptr, st.gelesen(), [self] {
                                if (self)
                                    self->lesen();
                            });

    a.inhalt << Typo::festeZeile(nullptr, {17, QFont::Bold, f.text},
                                 {.text = t.befrUnterschriftTitel(), .durchlassen = false});
    a.inhalt << new AufgabeLeise(t.signaturMitFingerHinweis());
    UnterschriftFeld* pad = s.unterschrift();
    pad->setMinimumHeight(180);
    pad->setEnabled(!st.sendet());
    // The pad outlives the view: it sits in a holder the view may drop.
    auto* halter = new QWidget;
    auto* hl = new QVBoxLayout(halter);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(pad);
    pad->show();
    a.inhalt << halter;
    auto* nochmal = new AufgabeLink(
        QStringLiteral("↻  ") + t.signaturNochmal(), st.sendet() ? std::function<void()>{} : [self] {
            if (self)
                self->unterschrift()->leeren();
        });
    nochmal->setObjectName(QStringLiteral("befr-unterschrift-nochmal"));
    nochmal->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* nochmalZeile = new QWidget;
    auto* nz = new QHBoxLayout(nochmalZeile);
    nz->setContentsMargins(0, 0, 0, 0);
    nz->addStretch(1);
    nz->addWidget(nochmal);
    a.inhalt << nochmalZeile;

    const bool gesperrt = st.sendet() || st.codeLaeuft();
    auto anfordern = [self] {
        if (self)
            self->steuerung().codeAnfordern();
    };
    if (!st.gesendetAn()) {
        // Busy while the code is on its way, not while the frame sends.
        auto* code = new AufgabeKnopf(t.signaturCodeAnfordern(),
                                      gesperrt ? std::function<void()>{} : std::function<void()>(anfordern), false,
                                      st.codeLaeuft());
        code->setObjectName(QStringLiteral("befr-code-anfordern"));
        code->setEnabled(!gesperrt);
        a.inhalt << code;
    } else {
        a.inhalt << new AufgabeLeise(t.signaturCodeGesendetAn(*st.gesendetAn()));
        QLineEdit* feld = s.smsCode();
        QFont cf = feld->font();
        cf.setPixelSize(22);
        cf.setLetterSpacing(QFont::AbsoluteSpacing, 6);
        feld->setFont(cf);
        a.inhalt << s.feld(feld, {}, t.befrCodeLabel());
        auto* erneut = new AufgabeLink(t.signaturCodeErneutSenden(),
                                       gesperrt ? std::function<void()>{} : std::function<void()>(anfordern));
        erneut->setObjectName(QStringLiteral("befr-code-erneut"));
        erneut->setEnabled(!gesperrt);
        a.inhalt << erneut;
    }
    a.knoepfe << s.knopf(QStringLiteral("befr-unterschreiben"), t.befrUnterschreiben(), [self] {
        if (self)
            self->steuerung().unterschreiben(self->smsCode()->text(), self->unterschrift()->svg());
    });
    return a;
}

} // namespace

void BefreiungAntragScreen::unterschriftEintragen()
{
    ansichtSetzen(QStringLiteral("f6_unterschrift"), befrC6Ansicht);
    ansichtSetzen(QStringLiteral("c7"), befrC7Ansicht);
}

} // namespace norvana
