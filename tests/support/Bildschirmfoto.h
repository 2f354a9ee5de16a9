#pragma once

#include "toolkit/AppTheme.h"
#include "toolkit/Thema.h"

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace norvana::test {

// Where pictures of screens go ($NORVANA_TEST_OUT, else a temporary folder).
inline QString bildPfad(const QString& name)
{
    QString dir = qEnvironmentVariable("NORVANA_TEST_OUT");
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/norvana-test-out");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

// A picture for people to look at: zlib's fastest level (Qt's PNG quality 80),
// a quarter larger and a third cheaper than the default for the suite's hundreds.
inline bool alsPngSpeichern(const QPixmap& bild, const QString& pfad)
{
    return bild.save(pfad, "PNG", 80);
}

// Saves a picture of w for people to look at (never compared).
inline bool bildSpeichern(QWidget* w, const QString& name)
{
    return alsPngSpeichern(w->grab(), bildPfad(name));
}

inline void themaSetzen(bool dunkel)
{
    Thema::instanz().anwenden(dunkel ? AppTheme::dark() : AppTheme::light());
}

} // namespace norvana::test
