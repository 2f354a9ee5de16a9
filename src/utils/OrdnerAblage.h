#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <memory>

namespace norvana {

class TeilVermerk;

// A folder that receives many files one after another.
class ZielOrdner
{
public:
    virtual ~ZielOrdner() = default;
    // What the member sees of it.
    virtual QString name() const = 0;
    // Writes one file as inOrdnerAblegen does; the file name used (not the path).
    virtual QCoro::Task<QString> schreiben(QString name, QByteArray bytes) = 0;
    // Called once when all files are written.
    virtual QCoro::Task<> schliessen() = 0;
};

// A folder of the local file system; it is not created when missing.
class PfadOrdner final : public ZielOrdner
{
public:
    // vermerk (optional) is told of each partial file (inOrdnerAblegen).
    explicit PfadOrdner(QString pfad, std::shared_ptr<TeilVermerk> vermerk = nullptr)
        : m_pfad(std::move(pfad)), m_vermerk(std::move(vermerk))
    {
    }

    const QString& pfad() const { return m_pfad; }
    // The last non-empty segment between slashes and backslashes; the whole
    // path when there is none.
    QString name() const override;
    QCoro::Task<QString> schreiben(QString name, QByteArray bytes) override;
    QCoro::Task<> schliessen() override;

private:
    QString m_pfad;
    std::shared_ptr<TeilVermerk> m_vermerk;
};

} // namespace norvana
