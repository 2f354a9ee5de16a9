#include "services/platform/ToastGruppen.h"

#include <QTest>

using namespace norvana;

// The desktop's side: every call kept with its answer still to give.
struct Aufruf
{
    Toast toast;
    uint ersetzt = 0;
    std::function<void(std::optional<uint>)> fertig;
};

class TestToastGruppen : public QObject
{
    Q_OBJECT

    QList<Aufruf> m_aufrufe;
    QList<uint> m_geschlossen;
    std::unique_ptr<ToastGruppen> m_gruppen;

    void zeigen(const QString& gruppe, const QString& text)
    {
        m_gruppen->zeigen(Toast{QString(), QStringLiteral("Titel"), text, QString(), gruppe}, QStringLiteral("app"));
    }

private slots:
    void init()
    {
        m_aufrufe.clear();
        m_geschlossen.clear();
        m_gruppen = std::make_unique<ToastGruppen>(
            [this](const Toast& t, const QString&, uint ersetzt, std::function<void(std::optional<uint>)> fertig) {
                m_aufrufe << Aufruf{t, ersetzt, std::move(fertig)};
            },
            [this](uint nummer) { m_geschlossen << nummer; });
    }

    // A burst of one conversation: while the desktop has not answered only
    // the newest waits; each call replaces the toast the last answer numbered.
    void flutHaeltEinenZurueck()
    {
        for (int i = 0; i < 1000; ++i)
            zeigen(QStringLiteral("chat_3"), QString::number(i));
        QCOMPARE(m_aufrufe.size(), 1);
        QCOMPARE(m_aufrufe[0].ersetzt, 0u);
        QCOMPARE(m_gruppen->wartende(), 1);

        m_aufrufe[0].fertig(41);
        QCOMPARE(m_aufrufe.size(), 2);
        QCOMPARE(m_aufrufe[1].toast.text, QStringLiteral("999"));
        QCOMPARE(m_aufrufe[1].ersetzt, 41u);
        QCOMPARE(m_gruppen->wartende(), 0);

        // Drained: the next one goes out at once and replaces the last.
        m_aufrufe[1].fertig(42);
        zeigen(QStringLiteral("chat_3"), QStringLiteral("neu"));
        QCOMPARE(m_aufrufe.size(), 3);
        QCOMPARE(m_aufrufe[2].ersetzt, 42u);
        QCOMPARE(m_gruppen->wartende(), 0);
    }

    // A failed call keeps the earlier number; groups do not wait on each other.
    void fehlschlagUndAndereGruppe()
    {
        zeigen(QStringLiteral("chat_1"), QStringLiteral("a"));
        m_aufrufe[0].fertig(7);
        zeigen(QStringLiteral("chat_1"), QStringLiteral("b"));
        zeigen(QStringLiteral("chat_2"), QStringLiteral("c"));
        QCOMPARE(m_aufrufe.size(), 3);
        QCOMPARE(m_aufrufe[2].ersetzt, 0u);
        m_aufrufe[1].fertig(std::nullopt);
        zeigen(QStringLiteral("chat_1"), QStringLiteral("d"));
        QCOMPARE(m_aufrufe.size(), 4);
        QCOMPARE(m_aufrufe[3].ersetzt, 7u);
    }

    // A call that no longer rings: its toast is closed by its number, also
    // when that number comes only after the withdrawal; a toast waiting
    // behind it is dropped, and the next one replaces nothing.
    void zurueckziehen()
    {
        zeigen(QStringLiteral("anruf"), QStringLiteral("a"));
        m_aufrufe[0].fertig(5);
        m_gruppen->zurueckziehen(QStringLiteral("anruf"));
        QCOMPARE(m_geschlossen, QList<uint>{5});
        m_gruppen->zurueckziehen(QStringLiteral("anruf"));
        m_gruppen->zurueckziehen(QStringLiteral("unbekannt"));
        QCOMPARE(m_geschlossen.size(), 1);

        zeigen(QStringLiteral("anruf"), QStringLiteral("b"));
        QCOMPARE(m_aufrufe[1].ersetzt, 0u);
        zeigen(QStringLiteral("anruf"), QStringLiteral("c"));
        m_gruppen->zurueckziehen(QStringLiteral("anruf"));
        QCOMPARE(m_geschlossen.size(), 1);
        m_aufrufe[1].fertig(6);
        QCOMPARE(m_geschlossen, (QList<uint>{5, 6}));
        QCOMPARE(m_aufrufe.size(), 2);
        QCOMPARE(m_gruppen->wartende(), 0);
        zeigen(QStringLiteral("anruf"), QStringLiteral("d"));
        QCOMPARE(m_aufrufe[2].ersetzt, 0u);
    }

    // Many conversations: the groups remembered stay bounded.
    void gruppenBegrenzt()
    {
        for (int i = 0; i < 1000; ++i) {
            zeigen(QStringLiteral("chat_%1").arg(i), QStringLiteral("x"));
            m_aufrufe.last().fertig(uint(i + 1));
        }
        QCOMPARE(m_gruppen->gruppen(), ToastGruppen::maxGruppen);
        // A recent group still replaces its toast.
        zeigen(QStringLiteral("chat_999"), QStringLiteral("y"));
        QCOMPARE(m_aufrufe.last().ersetzt, 1000u);
    }
};

QTEST_GUILESS_MAIN(TestToastGruppen)
#include "test_toastgruppen.moc"
