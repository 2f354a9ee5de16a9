#pragma once

#include "services/platform/Dateiwahl.h"

#include <QList>

namespace norvana::test {

// A picker that answers with the files a test set, and notes what it was asked for.
class FakeDateiwahl final : public Dateiwahl
{
public:
    QCoro::Task<QStringList> mehrereWaehlen(QStringList endungen, Startordner ordner) override
    {
        m_ordner << ordner;
        m_gefragt = endungen;
        ++m_aufrufe;
        ++m_mehrere;
        // Copies: the coroutine's return moves from what it is given.
        co_return QStringList(m_antwort);
    }

    QCoro::Task<QString> speicherortWaehlen(QString vorschlag, Startordner ordner) override
    {
        m_ordner << ordner;
        m_vorschlaege << vorschlag;
        co_return QString(m_speicherort);
    }

    QCoro::Task<QString> einenWaehlen(QStringList endungen, Startordner ordner) override
    {
        m_ordner << ordner;
        m_gefragt = endungen;
        ++m_aufrufe;
        co_return m_antwort.value(0);
    }

    void setzeAntwort(QStringList dateien) { m_antwort = std::move(dateien); }
    // Where a save goes; empty: the member cancels.
    void setzeSpeicherort(QString pfad) { m_speicherort = std::move(pfad); }
    const QStringList& vorschlaege() const { return m_vorschlaege; }
    const QStringList& gefragt() const { return m_gefragt; }
    int aufrufe() const { return m_aufrufe; }
    // The folder each picker opened in, in order.
    const QList<Startordner>& ordner() const { return m_ordner; }
    // How often several files were offered.
    int mehrereAufrufe() const { return m_mehrere; }

private:
    QStringList m_antwort;
    QStringList m_gefragt;
    QStringList m_vorschlaege;
    QList<Startordner> m_ordner;
    QString m_speicherort;
    int m_aufrufe = 0;
    int m_mehrere = 0;
};

} // namespace norvana::test
