#include "services/platform/Speicherdialog.h"
#include "utils/Fehler.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QSaveFile>
#include <qcorosignal.h>

namespace norvana {

namespace {

class QtSpeicherdialog final : public Speicherdialog
{
public:
    QCoro::Task<std::optional<QString>> speichern(QString vorschlag, QByteArray bytes) override
    {
        QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->selectFile(vorschlag);
        dialog->open();
        auto fertig = qCoro(dialog.data(), &QFileDialog::finished);
        const int ergebnis = co_await fertig;
        if (!dialog || ergebnis != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            co_return std::nullopt;
        const QString pfad = dialog->selectedFiles().first();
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
