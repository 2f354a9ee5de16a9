#pragma once

#include "widgets/welcome/VerlaufsFlaeche.h"

namespace norvana {

class KelmoAvatar;

// The association's name band of the welcome screen on the hero gradient:
// the name and the tagline; the wide form (left column) adds the persona's
// avatar below, the compact form (one column) leaves room at its lower edge
// for the avatar that the screen lays over it.
class NamensBand : public VerlaufsFlaeche
{
    Q_OBJECT
public:
    enum class Form { kompakt, breit };

    // schrift/abstand: the screen's font and spacing factors; avatarGroesse:
    // the size of the avatar hanging over the compact band's lower edge.
    NamensBand(Form form, double schrift, double abstand, int avatarGroesse, QWidget* parent = nullptr);

    Form form() const { return m_form; }
    KelmoAvatar* avatar() const { return m_avatar; }

private:
    Form m_form;
    KelmoAvatar* m_avatar = nullptr;
};

} // namespace norvana
