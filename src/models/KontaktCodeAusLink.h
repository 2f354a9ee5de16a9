#pragma once

#include <QString>

namespace norvana {

// A contact-confirmation code that arrived by a link: the channel and the
// six digits. The profile only hands it to the verification tab.
struct KontaktCodeAusLink
{
    QString kanal;
    QString code;
};

} // namespace norvana
