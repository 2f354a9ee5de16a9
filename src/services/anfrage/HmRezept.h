#pragma once

#include "services/anfrage/AnfrageSteuerung.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

namespace norvana {

// Picks the new prescription (a photo or a PDF) and uploads it; the request
// screen's controller takes the task and the error line of the reply. While
// it runs, reloads wait.
class HmRezeptSteuerung : public QObject
{
    Q_OBJECT
public:
    // The largest PDF the device sends; pictures are measured by the server.
    static constexpr qint64 pdfGrenze = 9 * 1024 * 1024;

    explicit HmRezeptSteuerung(AnfrageSteuerung* anfrage);

    // "datei" from picking the file until the reply is in.
    const std::optional<QString>& laedtHoch() const { return m_laedtHoch; }
    QCoro::Task<> hochladen();

private:
    AnfrageSteuerung* m_anfrage;
    std::optional<QString> m_laedtHoch;
};

} // namespace norvana
