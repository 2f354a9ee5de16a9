#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

namespace norvana {

// The roots the server clients trust: the ISRG roots compiled into the
// program (resource :/pinning/), checked one by one. Nothing else, never the
// system store.
class PinnedTrustSet
{
public:
    // One root file of the set, in its fixed order.
    struct Wurzel
    {
        QString datei;       // resource name
        QString organisation;
        QString name;        // subject common name
        QString kurz;        // "X1", for the debug line
    };
    static const QList<Wurzel>& wurzelTabelle();

    // The compiled-in set (built once per process).
    static const PinnedTrustSet& eingebaut();
    // Builds a set from PEM texts by file name; exposed for tests.
    static PinnedTrustSet aus(const QList<QPair<QString, QByteArray>>& dateien);

    // false: the set could not be built; the pinned client then refuses every connection.
    bool gueltig() const { return m_fehler.isEmpty() && !m_wurzeln.isEmpty(); }
    QString fehler() const { return m_fehler; }
    const QList<QSslCertificate>& wurzeln() const { return m_wurzeln; }
    // "X1", "X2", ... of the roots present.
    const QStringList& namen() const { return m_namen; }

private:
    QList<QSslCertificate> m_wurzeln;
    QStringList m_namen;
    QString m_fehler;
};

} // namespace norvana
