#include "utils/OrdnerAblage.h"

#include "utils/DateiAblage.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace norvana {

QString PfadOrdner::name() const
{
    static const QRegularExpression trenner(QStringLiteral("[/\\\\]"));
    const QStringList teile = m_pfad.split(trenner, Qt::SkipEmptyParts);
    return teile.isEmpty() ? m_pfad : teile.last();
}

QCoro::Task<QString> PfadOrdner::schreiben(QString name, QByteArray bytes)
{
    const QString pfad = inOrdnerAblegen(m_pfad, name, bytes, m_vermerk.get());
    co_return QFileInfo(pfad).fileName();
}

QCoro::Task<> PfadOrdner::schliessen()
{
    co_return;
}

} // namespace norvana
