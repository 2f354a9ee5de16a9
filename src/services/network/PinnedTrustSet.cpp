#include "services/network/PinnedTrustSet.h"

#include <QFile>

// Resources of a static library must be registered by hand.
static void pinningRessourceLaden()
{
    Q_INIT_RESOURCE(pinning);
}

namespace norvana {

const QList<PinnedTrustSet::Wurzel>& PinnedTrustSet::wurzelTabelle()
{
    static const QList<Wurzel> tabelle = {
        {QStringLiteral("isrg-root-x1.pem"), QStringLiteral("Internet Security Research Group"),
         QStringLiteral("ISRG Root X1"), QStringLiteral("X1")},
        {QStringLiteral("isrg-root-x2.pem"), QStringLiteral("Internet Security Research Group"),
         QStringLiteral("ISRG Root X2"), QStringLiteral("X2")},
        {QStringLiteral("isrg-root-ye.pem"), QStringLiteral("ISRG"), QStringLiteral("Root YE"), QStringLiteral("YE")},
        {QStringLiteral("isrg-root-yr.pem"), QStringLiteral("ISRG"), QStringLiteral("Root YR"), QStringLiteral("YR")},
    };
    return tabelle;
}

PinnedTrustSet PinnedTrustSet::aus(const QList<QPair<QString, QByteArray>>& dateien)
{
    PinnedTrustSet satz;
    // A set with a bad part is no set: it holds no roots at all.
    auto fehler = [](const QString& text) {
        PinnedTrustSet leer;
        leer.m_fehler = text;
        return leer;
    };
    for (const Wurzel& w : wurzelTabelle()) {
        const QByteArray* pem = nullptr;
        for (const auto& [name, inhalt] : dateien)
            if (name == w.datei)
                pem = &inhalt;
        if (!pem)
            return fehler(QStringLiteral("%1 missing").arg(w.name));
        const QList<QSslCertificate> zert = QSslCertificate::fromData(*pem, QSsl::Pem);
        if (zert.size() != 1 || pem->count("-----BEGIN CERTIFICATE-----") != 1)
            return fehler(QStringLiteral("%1: expected exactly one PEM certificate").arg(w.datei));
        const QSslCertificate& c = zert.first();
        if (c.isNull() || !c.isSelfSigned()
            || c.subjectInfo(QSslCertificate::CommonName) != QStringList{w.name}
            || c.subjectInfo(QSslCertificate::Organization) != QStringList{w.organisation})
            return fehler(QStringLiteral("%1 is not the root %2").arg(w.datei, w.name));
        satz.m_wurzeln << c;
        satz.m_namen << w.kurz;
    }
    return satz;
}

const PinnedTrustSet& PinnedTrustSet::eingebaut()
{
    static const PinnedTrustSet satz = [] {
        pinningRessourceLaden();
        QList<QPair<QString, QByteArray>> dateien;
        for (const Wurzel& w : wurzelTabelle()) {
            QFile f(QStringLiteral(":/pinning/") + w.datei);
            if (f.open(QIODevice::ReadOnly))
                dateien.append({w.datei, f.readAll()});
        }
        return aus(dateien);
    }();
    return satz;
}

} // namespace norvana
