#include "widgets/aufgaben/AufgabenText.h"

#include "toolkit/Thema.h"
#include "toolkit/Typo.h"

#include <QLabel>

namespace norvana {

QLabel* aufgabenText(const QString& text, double groesse, QFont::Weight gewicht, AufgabeTon farbe, QWidget* eltern,
                     const QString& name)
{
    QLabel* l = Typo::festeZeile(eltern, {}, {.text = text, .name = name, .durchlassen = false});
    auto faerben = [l, farbe, groesse, gewicht] {
        l->setFont(Typo::schrift(TextStil{groesse, gewicht}));
        const QColor c = farbe.farbe(AufgabeFarben::von(l));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, c);
        p.setColor(QPalette::Text, c);
        l->setPalette(p);
    };
    faerben();
    QObject::connect(&Thema::instanz(), &Thema::geaendert, l, faerben);
    return l;
}

} // namespace norvana
