#include "services/termine/AnreiseWegGesehen.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"

namespace norvana {

QString AnreiseWegGesehen::eintrag(qint64 terminId, const QString& gesendetAm)
{
    return QString::number(terminId) + QLatin1Char('|') + gesendetAm;
}

QCoro::Task<QSet<QString>> AnreiseWegGesehen::laden()
{
    QSet<QString> gesehen;
    try {
        const QStringList liste = schluessel::anreiseWegGesehen.lesen(Plattform::hole<Einstellungen>());
        gesehen = QSet<QString>(liste.cbegin(), liste.cend());
    } catch (...) {
        // The route is shown again; nothing else depends on it.
        gesehen.clear();
    }
    co_return gesehen;
}

QCoro::Task<> AnreiseWegGesehen::merken(QString key)
{
    try {
        Einstellungen& e = Plattform::hole<Einstellungen>();
        QStringList liste = schluessel::anreiseWegGesehen.lesen(e);
        liste.removeOne(key);
        liste.append(key);
        if (liste.size() > hoechstens)
            liste = liste.mid(liste.size() - hoechstens);
        schluessel::anreiseWegGesehen.schreiben(e, liste);
    } catch (...) {
        // Seen routes are a convenience: a failed write must not disturb the dialog.
    }
    co_return;
}

} // namespace norvana
