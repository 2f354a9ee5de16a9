#include "screens/befreiung/BefreiungAntragScreen.h"

#include "l10n/AppLocalizations.h"
#include "toolkit/MaterialIcons.h"
#include "widgets/aufgabe_teile/AufgabeTeile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace norvana {

namespace {

QLabel* unterschriftText(const QString& text, int pixel, QFont::Weight gewicht, const QColor& farbe)
{
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPixelSize(pixel);
    f.setWeight(gewicht);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, farbe);
    l->setPalette(p);
    return l;
}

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
                           {unterschriftText(t.befrC7Formular(s.kasseKurz()), 16, QFont::DemiBold, f.text),
                            new AufgabeLeise(zweite.join(QStringLiteral(" · ")))}),
         unterschriftZeile(f, QStringLiteral("arrow_forward"),
                           {unterschriftText(t.befrC7Naechstes(s.kasseKurz()), 15, QFont::Normal, f.text)})});
    karte->setObjectName(QStringLiteral("befr-c7-karte"));
    a.inhalt << karte;
    QPointer<BefreiungAntragScreen> self(&s);
    a.knoepfe << s.knopf(QStringLiteral("befr-c7-weiter"), t.continueLabel(), [self] {
        if (self)
            self->steuerung().setC7Offen(false);
    });
    return a;
}

} // namespace

void BefreiungAntragScreen::unterschriftEintragen()
{
    ansichtSetzen(QStringLiteral("c7"), befrC7Ansicht);
}

} // namespace norvana
