#include "services/platform/Dateiwahl.h"

#include "widgets/desktop/DateiDialogEnde.h"

#include <QFileDialog>

namespace norvana {

namespace {

class QtDateiwahl final : public Dateiwahl
{
public:
    QCoro::Task<QStringList> mehrereWaehlen(QStringList endungen, Startordner ordner) override
    {
        QStringList muster;
        for (const QString& e : std::as_const(endungen))
            muster << QStringLiteral("*.") + e << QStringLiteral("*.") + e.toUpper();
        // Not modal by a nested loop: the dialog reports when it is done.
        auto* dialog = dateiDialog(ordner);
        dialog->setFileMode(QFileDialog::ExistingFiles);
        dialog->setNameFilter(muster.join(QLatin1Char(' ')));
        auto warten = dateiDialogAbwarten(dialog);
        const QStringList gewaehlt = co_await warten;
        co_return gewaehlt;
    }

    QCoro::Task<QString> speicherortWaehlen(QString vorschlag, Startordner ordner) override
    {
        auto* dialog = dateiDialog(ordner);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->selectFile(vorschlag);
        auto warten = dateiDialogAbwarten(dialog);
        const QStringList gewaehlt = co_await warten;
        if (gewaehlt.isEmpty())
            co_return QString();
        co_return gewaehlt.first();
    }

    QCoro::Task<QString> einenWaehlen(QStringList endungen, Startordner ordner) override
    {
        QStringList muster;
        for (const QString& e : std::as_const(endungen))
            muster << QStringLiteral("*.") + e << QStringLiteral("*.") + e.toUpper();
        auto* dialog = dateiDialog(ordner);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setNameFilter(muster.join(QLatin1Char(' ')));
        auto warten = dateiDialogAbwarten(dialog);
        const QStringList gewaehlt = co_await warten;
        if (gewaehlt.isEmpty())
            co_return QString();
        co_return gewaehlt.first();
    }
};

} // namespace

std::unique_ptr<Dateiwahl> Dateiwahl::standard()
{
    return std::make_unique<QtDateiwahl>();
}

} // namespace norvana
