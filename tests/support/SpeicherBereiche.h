#pragma once

#include "services/network/HttpAntwortStrom.h"
#include "services/network/HttpClient.h"

#include <QByteArray>
#include <memory>

namespace norvana::test {

// A client that answers every request from one file in memory, as a file server answers range
// requests ("bytes=a-b": 206 with Content-Range; outside the file: 416), without a network
// and without waiting: what reads through it completes at once.
class SpeicherBereiche final : public HttpClient
{
public:
    explicit SpeicherBereiche(QByteArray datei) : m_datei(std::move(datei)) {}

    QCoro::Task<std::unique_ptr<HttpAntwortStrom>> oeffnen(HttpAnfrage anfrage,
                                                           std::shared_ptr<AnfrageAbbruch> = nullptr) override
    {
        ++m_anfragen;
        QByteArray bereich;
        for (const auto& [name, wert] : anfrage.headers)
            if (QByteArrayView(name).compare("Range", Qt::CaseInsensitive) == 0)
                bereich = wert;
        const QList<QByteArray> teile = bereich.startsWith("bytes=") ? bereich.mid(6).split('-') : QList<QByteArray>{};
        bool ok1 = false;
        bool ok2 = false;
        const qint64 von = teile.size() == 2 ? teile[0].toLongLong(&ok1) : 0;
        qint64 bis = teile.size() == 2 ? teile[1].toLongLong(&ok2) : 0;
        const qint64 groesse = m_datei.size();
        if (!ok1 || !ok2 || von < 0 || von >= groesse || bis < von)
            co_return std::make_unique<Strom>(416, HttpKopfzeilen{}, QByteArray());
        bis = std::min(bis, groesse - 1);
        HttpKopfzeilen kopf{{"Content-Range", "bytes " + QByteArray::number(von) + '-' + QByteArray::number(bis) + '/'
                                                  + QByteArray::number(groesse)}};
        co_return std::make_unique<Strom>(206, std::move(kopf), m_datei.mid(von, bis - von + 1));
    }
    void close() override {}
    int anfragen() const { return m_anfragen; }

private:
    class Strom final : public HttpAntwortStrom
    {
    public:
        Strom(int status, HttpKopfzeilen kopf, QByteArray koerper)
            : m_status(status), m_kopf(std::move(kopf)), m_koerper(std::move(koerper))
        {
        }
        int status() const override { return m_status; }
        const HttpKopfzeilen& headers() const override { return m_kopf; }
        QCoro::Task<QByteArray> koerper(std::optional<std::chrono::milliseconds>) override { co_return m_koerper; }

    private:
        int m_status;
        HttpKopfzeilen m_kopf;
        QByteArray m_koerper;
    };

    QByteArray m_datei;
    int m_anfragen = 0;
};

} // namespace norvana::test
