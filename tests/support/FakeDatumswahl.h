#pragma once

#include "services/platform/Datumswahl.h"

#include <QList>

namespace norvana::test {

// A date picker that answers what a test queued (none once the queue is empty:
// the member dismissed it), and notes what it was shown with.
class FakeDatumswahl final : public Datumswahl
{
public:
    struct Aufruf
    {
        QDate anfang;
        QDate erster;
        QDate letzter;
        QString titel;
        std::optional<QLocale> locale;
    };

    QCoro::Task<std::optional<QDate>> waehlen(QWidget*, QDate anfang, QDate erster, QDate letzter, QString titel,
                                              std::optional<QLocale> locale) override
    {
        m_aufrufe << Aufruf{anfang, erster, letzter, titel, locale};
        if (m_antworten.isEmpty())
            co_return std::nullopt;
        co_return m_antworten.takeFirst();
    }

    void naechste(std::optional<QDate> tag) { m_antworten << tag; }
    const QList<Aufruf>& aufrufe() const { return m_aufrufe; }

private:
    QList<std::optional<QDate>> m_antworten;
    QList<Aufruf> m_aufrufe;
};

} // namespace norvana::test
