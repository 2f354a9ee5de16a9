#include "services/platform/Speicherdialog.h"
#include "utils/Fehler.h"

#include "widgets/desktop/DateiDialogEnde.h"

#include <QFileDialog>
#include <QPointer>
#include <QSaveFile>
#include <qcorosignal.h>

namespace norvana {

namespace {

class QtSpeicherdialog final : public Speicherdialog
{
public:
    QCoro::Task<std::optional<QString>> speichern(QString vorschlag, QByteArray bytes, Startordner ordner) override
    {
        auto* dialog = dateiDialog(ordner);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->selectFile(vorschlag);
        auto warten = dateiDialogAbwarten(dialog);
        const QStringList gewaehlt = co_await warten;
        if (gewaehlt.isEmpty())
            co_return std::nullopt;
        const QString pfad = gewaehlt.first();
        // The dialog asked before replacing; the old file stays whole until the new one is.
        QSaveFile datei(pfad);
        if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size() || !datei.commit())
            throw Fehler(QStringLiteral("FileSystemException: ") + datei.errorString());
        co_return pfad;
    }
};

} // namespace

std::unique_ptr<Speicherdialog> Speicherdialog::standard()
{
    return std::make_unique<QtSpeicherdialog>();
}

} // namespace norvana
