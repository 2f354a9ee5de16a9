#include "utils/Festschreiben.h"

#include <QFileDevice>
#include <QString>
#include <cerrno>
#include <unistd.h>

namespace norvana {

bool festschreiben(QFileDevice& datei, QString* fehler)
{
    if (!datei.flush()) {
        if (fehler)
            *fehler = datei.errorString();
        return false;
    }
    if (::fsync(datei.handle()) != 0) {
        if (fehler)
            *fehler = qt_error_string(errno);
        return false;
    }
    return true;
}

} // namespace norvana
