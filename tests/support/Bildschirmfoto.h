#pragma once

#include "toolkit/AppTheme.h"
#include "toolkit/Thema.h"

#include <QDir>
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

// Saves a picture of w for people to look at (never compared).
inline bool bildSpeichern(QWidget* w, const QString& name)
{
    return w->grab().save(bildPfad(name));
}

inline void themaSetzen(bool dunkel)
{
    Thema::instanz().anwenden(dunkel ? AppTheme::dark() : AppTheme::light());
}

} // namespace norvana::test
