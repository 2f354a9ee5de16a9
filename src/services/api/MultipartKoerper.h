#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <memory>

class QFile;

namespace norvana {

// The body of a multipart upload as a device: text pieces in memory and the
// files between them, read from disk only as the request is written. Its
// size is known before anything is read (the files' sizes when opened).
class MultipartKoerper final : public QIODevice
{
    Q_OBJECT
public:
    MultipartKoerper();
    ~MultipartKoerper() override;

    // Before oeffnen(): pieces in the order they are sent.
    void anfuegen(const QByteArray& bytes);
    // false when the file cannot be opened for reading.
    bool datei(const QString& pfad);
    // Opens for reading; the size is fixed from now on.
    bool oeffnen();

    bool isSequential() const override { return true; }
    qint64 size() const override { return m_groesse; }
    qint64 bytesAvailable() const override { return m_groesse - m_gelesen + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* daten, qint64 maximum) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    struct Stueck
    {
        QByteArray bytes;
        std::unique_ptr<QFile> datei;
        qint64 groesse = 0;
    };
    std::vector<Stueck> m_stuecke;
    size_t m_jetzt = 0;    // the piece being read
    qint64 m_imStueck = 0; // bytes of it already read
    qint64 m_groesse = 0;
    qint64 m_gelesen = 0;
};

} // namespace norvana
