#include "services/platform/Ordnerwahl.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <qcorosignal.h>

namespace norvana {

namespace {

class QtOrdnerwahl final : public Ordnerwahl
{
public:
    QCoro::Task<QString> ordnerWaehlen(QString titel) override
    {
        QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow(), titel);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        dialog->open();
        auto fertig = qCoro(dialog.data(), &QFileDialog::finished);
        const int ergebnis = co_await fertig;
        if (!dialog || ergebnis != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            co_return QString();
        co_return dialog->selectedFiles().first();
    }
};

} // namespace

std::unique_ptr<Ordnerwahl> Ordnerwahl::standard()
{
    return std::make_unique<QtOrdnerwahl>();
}

} // namespace norvana
