#pragma once

#include "toolkit/AppTheme.h"
#include "toolkit/Thema.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLayout>
#include <QList>
#include <QPixmap>
#include <QRect>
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

// Waits until w's layout has settled: the posted layout requests, polish and paint events of
// its window delivered, round after round, until no widget of it moves or resizes any more.
// A picture taken earlier shows fields cut or stacked that a member never sees.
inline void layoutAbwarten(QWidget* w)
{
    if (!w)
        return;
    QWidget* fenster = w->window();
    const auto lage = [fenster] {
        QList<QRect> r{fenster->geometry()};
        for (const QWidget* k : fenster->findChildren<QWidget*>())
            r.append(k->isVisible() ? k->geometry() : QRect());
        return r;
    };
    QList<QRect> vorher = lage();
    // Each round delivers what the one before posted; a layout settles in two or three.
    for (int runde = 0; runde < 20; ++runde) {
        fenster->ensurePolished();
        if (QLayout* l = fenster->layout())
            l->activate();
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::processEvents();
        QList<QRect> jetzt = lage();
        if (jetzt == vorher)
            break;
        vorher = std::move(jetzt);
    }
}

// A picture for people to look at: zlib's fastest level (Qt's PNG quality 80),
// a quarter larger and a third cheaper than the default for the suite's hundreds.
inline bool alsPngSpeichern(const QPixmap& bild, const QString& pfad)
{
    return bild.save(pfad, "PNG", 80);
}
inline bool alsPngSpeichern(const QImage& bild, const QString& pfad)
{
    return bild.save(pfad, "PNG", 80);
}

// Saves a picture of w for people to look at (never compared), once its layout has settled.
inline bool bildSpeichern(QWidget* w, const QString& name)
{
    layoutAbwarten(w);
    return alsPngSpeichern(w->grab(), bildPfad(name));
}

inline void themaSetzen(bool dunkel)
{
    Thema::instanz().anwenden(dunkel ? AppTheme::dark() : AppTheme::light());
}

} // namespace norvana::test
