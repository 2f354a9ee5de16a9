#include "screens/PlatzhalterSeite.h"
#include "toolkit/AppBar.h"
#include "toolkit/Typo.h"

#include <QLabel>
#include <QVBoxLayout>

namespace norvana {

PlatzhalterSeite::PlatzhalterSeite(const QString& titel, const QString& text, bool zurueck, QWidget* parent)
    : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* leiste = new AppBar(titel, this);
    if (zurueck) {
        leiste->setZurueck(true);
        connect(leiste, &AppBar::zurueck, this, &PlatzhalterSeite::zurueckGedrueckt);
    }
    l->addWidget(leiste);
    auto* inhalt = new QLabel(text, this);
    inhalt->setObjectName(QStringLiteral("platzhalter-text"));
    inhalt->setTextFormat(Qt::PlainText);
    inhalt->setWordWrap(true);
    inhalt->setAlignment(Qt::AlignCenter);
    Typo::anwenden(inhalt, TextStil::bodyLarge().mitFarbe(&AppColors::textPrimary));
    l->addWidget(inhalt, 1);
}

} // namespace norvana
