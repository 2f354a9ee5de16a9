#pragma once

#include "services/Dienste.h"

#include <QObject>
#include <QString>
#include <memory>

namespace norvana {

// Stands in for the system call card until calls are built: it keeps the four
// localised texts the card will show.
class AnrufSystemkarte : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<AnrufSystemkarte> standard() { return std::make_unique<AnrufSystemkarte>(); }

    void texte(QString anrufLaeuft, QString auflegen, QString videoanrufLaeuft, QString bildWechseln)
    {
        m_anrufLaeuft = std::move(anrufLaeuft);
        m_auflegen = std::move(auflegen);
        m_videoanrufLaeuft = std::move(videoanrufLaeuft);
        m_bildWechseln = std::move(bildWechseln);
    }

    const QString& anrufLaeuft() const { return m_anrufLaeuft; }
    const QString& auflegen() const { return m_auflegen; }
    const QString& videoanrufLaeuft() const { return m_videoanrufLaeuft; }
    const QString& bildWechseln() const { return m_bildWechseln; }

private:
    QString m_anrufLaeuft;
    QString m_auflegen;
    QString m_videoanrufLaeuft;
    QString m_bildWechseln;
};

} // namespace norvana
