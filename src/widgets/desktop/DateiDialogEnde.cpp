#include "widgets/desktop/DateiDialogEnde.h"

#include <QFileDialog>
#include <QPointer>
#include <qcorosignal.h>

namespace norvana {

namespace {

// Outlives the dialog: an await on the dialog's own signal would be dropped
// with the dialog's deletion and never resume.
class DialogEnde : public QObject
{
    Q_OBJECT
public:
    QStringList dateien;
    bool beendet = false;

    void beenden()
    {
        if (beendet)
            return;
        beendet = true;
        emit fertig();
    }

signals:
    void fertig();
};

} // namespace

QCoro::Task<QStringList> dateiDialogAbwarten(QFileDialog* dialog)
{
    DialogEnde ende;
    QPointer<QFileDialog> d(dialog);
    QObject::connect(dialog, &QFileDialog::finished, &ende, [&ende, d](int ergebnis) {
        if (d && ergebnis == QDialog::Accepted)
            ende.dateien = d->selectedFiles();
        if (d)
            d->deleteLater();
        ende.beenden();
    });
    QObject::connect(dialog, &QObject::destroyed, &ende, [&ende] { ende.beenden(); });
    auto fertig = qCoro(&ende, &DialogEnde::fertig);
    dialog->open();
    if (!ende.beendet)
        co_await fertig;
    co_return ende.dateien;
}

} // namespace norvana

#include "DateiDialogEnde.moc"
