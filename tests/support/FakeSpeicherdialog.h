#pragma once

#include "services/platform/Speicherdialog.h"
#include "utils/Fehler.h"

#include <QDir>
#include <QFile>
#include <QList>

namespace norvana::test {

// A save dialog that writes into the folder a test set under the proposed
// name, or cancels while the folder is empty. Notes every proposal with its bytes.
class FakeSpeicherdialog final : public Speicherdialog
{
public:
    struct Aufruf
    {
        QString vorschlag;
        QByteArray bytes;
        Startordner start = Startordner::downloads;
    };

    QString ordner;
    // The name the member types over the proposal; empty: the proposal.
    QString anderer;
    QList<Aufruf> aufrufe;

    QCoro::Task<std::optional<QString>> speichern(QString vorschlag, QByteArray bytes, Startordner start) override
    {
        aufrufe.append({vorschlag, bytes, start});
        if (ordner.isEmpty())
            co_return std::nullopt;
        const QString pfad = QDir(ordner).filePath(anderer.isEmpty() ? vorschlag : anderer);
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            throw Fehler(QStringLiteral("FileSystemException: ") + f.errorString());
        co_return pfad;
    }
};

} // namespace norvana::test
