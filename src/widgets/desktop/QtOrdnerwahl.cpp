#include "services/platform/Ordnerwahl.h"

#include "widgets/desktop/DateiDialogEnde.h"

#include <QFileDialog>

namespace norvana {

namespace {

class QtOrdnerwahl final : public Ordnerwahl
{
public:
    QCoro::Task<QString> ordnerWaehlen(QString titel, Startordner ordner) override
    {
        auto* dialog = dateiDialog(ordner, titel);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        auto warten = dateiDialogAbwarten(dialog);
        const QStringList gewaehlt = co_await warten;
        if (gewaehlt.isEmpty())
            co_return QString();
        co_return gewaehlt.first();
    }
};

} // namespace

std::unique_ptr<Ordnerwahl> Ordnerwahl::standard()
{
    return std::make_unique<QtOrdnerwahl>();
}

} // namespace norvana
