#include "utils/Festschreiben.h"

#include <QFileDevice>
#include <QString>
#include <io.h>
#include <qt_windows.h>

namespace norvana {

bool festschreiben(QFileDevice& datei, QString* fehler)
{
    if (!datei.flush()) {
        if (fehler)
            *fehler = datei.errorString();
        return false;
    }
    // The C descriptor Qt hands out stands for the file's own handle.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(datei.handle()));
    if (handle == INVALID_HANDLE_VALUE) {
        if (fehler)
            *fehler = qt_error_string(ERROR_INVALID_HANDLE);
        return false;
    }
    if (!FlushFileBuffers(handle)) {
        if (fehler)
            *fehler = qt_error_string(static_cast<int>(GetLastError()));
        return false;
    }
    return true;
}

} // namespace norvana
