#include "utils/Festschreiben.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace norvana {

bool ersetzen(const QString& ziel, const QByteArray& bytes, QString* fehler)
{
    QSaveFile datei(ziel);
    const auto aufgeben = [&](const QString& grund) {
        datei.cancelWriting();
        if (fehler)
            *fehler = grund;
        return false;
    };
    if (!datei.open(QIODevice::WriteOnly))
        return aufgeben(datei.errorString());
    if (datei.write(bytes) != bytes.size())
        return aufgeben(datei.errorString());
    // The rename in commit() must never show a short file under the name.
    QString nichtFest;
    if (!festschreiben(datei, &nichtFest))
        return aufgeben(nichtFest);
    if (!datei.commit()) {
        if (fehler)
            *fehler = datei.errorString();
        return false;
    }
    return true;
}

} // namespace norvana
