#pragma once

#include "widgets/FileViewer.h"

#include <QFile>
#include <QList>

namespace norvana::test {

// Notes each file it is asked to show, with its bytes at that moment.
class FakeFileViewer final : public FileViewer
{
public:
    struct Aufruf
    {
        QString datei;
        QString dateiname;
        QByteArray inhalt;
    };

    QCoro::Task<> open(QWidget*, QString datei, QString dateiname) override
    {
        QFile f(datei);
        QByteArray inhalt;
        if (f.open(QIODevice::ReadOnly))
            inhalt = f.readAll();
        m_aufrufe.append({datei, dateiname, inhalt});
        co_return;
    }

    const QList<Aufruf>& aufrufe() const { return m_aufrufe; }

private:
    QList<Aufruf> m_aufrufe;
};

} // namespace norvana::test
