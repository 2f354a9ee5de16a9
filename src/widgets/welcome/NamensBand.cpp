#include "widgets/welcome/NamensBand.h"
#include "toolkit/Typo.h"
#include "widgets/welcome/KelmoAvatar.h"
#include "widgets/welcome/Leitspruch.h"
#include "toolkit/TextLabel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace norvana {

NamensBand::NamensBand(Form form, double schrift, double abstand, int avatarGroesse, QWidget* parent)
    : VerlaufsFlaeche(heldenVerlauf(), parent), m_form(form)
{
    setObjectName(form == Form::breit ? QStringLiteral("namensband-breit") : QStringLiteral("namensband"));
    auto* l = new QVBoxLayout(this);
    l->setSpacing(0);
    const bool breit = form == Form::breit;
    if (breit)
        l->setContentsMargins(32, 32, 32, 32);
    else
        l->setContentsMargins(24, int(40 * abstand), 24, int(avatarGroesse / 2.0 + 22 * abstand));
    if (breit)
        l->addStretch(1);

    auto* name = new TextLabel(QStringLiteral("NORVANA e.V."), this);
    name->setObjectName(QStringLiteral("namensband-name"));
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignCenter);
    name->setLayoutDirection(Qt::LeftToRight);
    Typo::anwenden(name, breit ? TextStil{52, QFont::Bold, QColor(Qt::white), false, 2}
                               : TextStil{34 * schrift, QFont::Bold, QColor(Qt::white), false, 1.5});
    l->addWidget(name);
    l->addSpacing(breit ? 18 : int(12 * abstand));
    l->addWidget(new Leitspruch(breit ? 1.25 : 1.0, this));
    if (breit) {
        l->addSpacing(40);
        m_avatar = new KelmoAvatar(120, std::nullopt, this);
        l->addWidget(m_avatar, 0, Qt::AlignHCenter);
        l->addStretch(1);
    }
}

} // namespace norvana
