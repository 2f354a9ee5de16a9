#include "services/platform/Dateiwahl.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <qcorosignal.h>

namespace norvana {

namespace {

class QtDateiwahl final : public Dateiwahl
{
public:
    QCoro::Task<QStringList> mehrereWaehlen(QStringList endungen) override
    {
        QStringList muster;
        for (const QString& e : std::as_const(endungen))
            muster << QStringLiteral("*.") + e << QStringLiteral("*.") + e.toUpper();
        // Not modal by a nested loop: the dialog reports when it is done.
        QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFiles);
        dialog->setNameFilter(muster.join(QLatin1Char(' ')));
        dialog->open();
        auto fertig = qCoro(dialog.data(), &QFileDialog::finished);
        const int ergebnis = co_await fertig;
        if (!dialog || ergebnis != QDialog::Accepted)
            co_return {};
        co_return dialog->selectedFiles();
    }

    QCoro::Task<QString> speicherortWaehlen(QString vorschlag) override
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
            co_return QString();
        co_return dialog->selectedFiles().first();
    }

    QCoro::Task<QString> einenWaehlen(QStringList endungen) override
    {
        QStringList muster;
        for (const QString& e : std::as_const(endungen))
            muster << QStringLiteral("*.") + e << QStringLiteral("*.") + e.toUpper();
        QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setNameFilter(muster.join(QLatin1Char(' ')));
        dialog->open();
        auto fertig = qCoro(dialog.data(), &QFileDialog::finished);
        const int ergebnis = co_await fertig;
        if (!dialog || ergebnis != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            co_return QString();
        co_return dialog->selectedFiles().first();
    }
};

} // namespace

std::unique_ptr<Dateiwahl> Dateiwahl::standard()
{
    return std::make_unique<QtDateiwahl>();
}

} // namespace norvana
