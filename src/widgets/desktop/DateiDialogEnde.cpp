#include "widgets/desktop/DateiDialogEnde.h"

#include "toolkit/Navigator.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QScreen>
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

QWidget* dateiDialogEltern()
{
    QWidget* fenster = QApplication::activeWindow();
    Navigator* nav = fenster ? qobject_cast<Navigator*>(fenster) : Navigator::global();
    if (!nav && fenster)
        nav = fenster->findChild<Navigator*>();
    if (nav && nav->current())
        return nav->current();
    return fenster ? fenster : nav;
}

QFileDialog* dateiDialog(Startordner ordner, const QString& titel)
{
    QWidget* eltern = dateiDialogEltern();
    auto* dialog = new QFileDialog(eltern, titel, startordnerPfad(ordner));
    QSize groesse = dateiDialogGroesse;
    if (const QScreen* schirm = eltern ? eltern->screen() : QGuiApplication::primaryScreen())
        groesse = groesse.boundedTo(schirm->availableSize() * 0.9);
    dialog->resize(groesse);
    return dialog;
}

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
