#include "services/platform/Einstellungen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>

using namespace norvana;

namespace {

constexpr qsizetype kGross = 256 * 1024;
const QString kWarteschlange = QStringLiteral("battery_queue_test");

// One of the two whole values the writer alternates between.
QString inhaltNummer(qint64 i)
{
    return QString(kGross, i % 2 ? QLatin1Char('B') : QLatin1Char('A'));
}

// Child process: rewrites the store until it is killed.
int schreiber(const QString& datei)
{
    auto e = Einstellungen::ausDatei(datei);
    qint64 i = e->ganzzahl(QStringLiteral("zaehler")).value_or(0);
    for (bool erstes = true;; erstes = false) {
        ++i;
        e->setzen(kWarteschlange, inhaltNummer(i));
        e->setzen(QStringLiteral("zaehler"), i);
        if (erstes) {
            std::fputs("bereit\n", stdout);
            std::fflush(stdout);
        }
    }
}

void schreibeDatei(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(inhalt), inhalt.size());
}

QStringList kopien(const QDir& ordner)
{
    return ordner.entryList({QStringLiteral("einstellungen.ini.damaged-*")}, QDir::Files);
}

} // namespace

class TestEinstellungen : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_ordner = std::make_unique<QTemporaryDir>();
        QVERIFY(m_ordner->isValid());
        m_datei = m_ordner->filePath(QStringLiteral("einstellungen.ini"));
    }

    void werteUeberstehenNeustart()
    {
        {
            auto e = Einstellungen::ausDatei(m_datei);
            e->setzen(QStringLiteral("app_locale_v1"), QStringLiteral("de"));
            e->setzen(QStringLiteral("diagnostic_consent"), true);
            e->setzen(QStringLiteral("liste"), QStringList{QStringLiteral("a, b"), QStringLiteral("ü")});
        }
        auto e = Einstellungen::ausDatei(m_datei);
        QCOMPARE(e->text(QStringLiteral("app_locale_v1")), QStringLiteral("de"));
        QCOMPARE(e->wahrheit(QStringLiteral("diagnostic_consent")), true);
        QCOMPARE(e->textListe(QStringLiteral("liste")), (QStringList{QStringLiteral("a, b"), QStringLiteral("ü")}));
        QVERIFY(kopien(QDir(m_ordner->path())).isEmpty());
    }

    void beschaedigteDatei_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("spracheBleibt");
        QTest::newRow("line without a value")
            << QByteArray("[General]\napp_locale_v1=de\n\x01garbage line\ntheme_mode_v1=dark\n") << true;
        QTest::newRow("not utf-8") << QByteArray("[General]\napp_locale_v1=de\ntheme_mode_v1=\xff\xfe\xfd\n") << true;
        QTest::newRow("binary garbage") << QByteArray("\x00\x13\x88\xff[[=\x00\x01\n\x7f", 12) << false;
        QTest::newRow("unclosed section") << QByteArray("[General\napp_locale_v1=de\n") << false;
    }

    void beschaedigteDatei()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, spracheBleibt);
        schreibeDatei(m_datei, inhalt);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
            "^\\[Settings\\] settings file does not read back cleanly; kept a copy as einstellungen\\.ini\\.damaged-")));
        auto e = Einstellungen::ausDatei(m_datei);
        if (spracheBleibt)
            QCOMPARE(e->text(QStringLiteral("app_locale_v1")), QStringLiteral("de"));
        // The next write must not make the loss final.
        e->setzen(QStringLiteral("theme_mode_v1"), QStringLiteral("light"));

        const QStringList gesichert = kopien(QDir(m_ordner->path()));
        QCOMPARE(gesichert.size(), 1);
        QFile kopie(m_ordner->filePath(gesichert.first()));
        QVERIFY(kopie.open(QIODevice::ReadOnly));
        QCOMPARE(kopie.readAll(), inhalt);

        // What was written back reads cleanly: no second copy, no second line.
        e.reset();
        auto wieder = Einstellungen::ausDatei(m_datei);
        QCOMPARE(wieder->text(QStringLiteral("theme_mode_v1")), QStringLiteral("light"));
        QCOMPARE(kopien(QDir(m_ordner->path())).size(), 1);
    }

    // Starts that write nothing leave the damaged file as it is: it keeps one copy, not one per start.
    void beschaedigtOhneSchreibenEineKopie()
    {
        const QByteArray inhalt("[General]\napp_locale_v1=de\n\x01garbage line\n");
        schreibeDatei(m_datei, inhalt);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("kept a copy as einstellungen\\.ini\\.damaged-")));
        Einstellungen::ausDatei(m_datei).reset();
        for (int start = 0; start < 3; ++start) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                                   "its copy einstellungen\\.ini\\.damaged-.* is kept already")));
            auto e = Einstellungen::ausDatei(m_datei);
            QCOMPARE(e->text(QStringLiteral("app_locale_v1")), QStringLiteral("de"));
        }
        QCOMPARE(kopien(QDir(m_ordner->path())).size(), 1);
        // Other damage gets a copy of its own.
        schreibeDatei(m_datei, inhalt + "\x02more garbage\n");
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("kept a copy as einstellungen\\.ini\\.damaged-")));
        Einstellungen::ausDatei(m_datei).reset();
        QCOMPARE(kopien(QDir(m_ordner->path())).size(), 2);
    }

    // A child rewrites the store in a loop and is killed at random points; the
    // store must then hold the old or the new value, never a torn one.
    void abbruchBeimSchreiben()
    {
        const QDir ordner(m_ordner->path());
        QRandomGenerator zufall(QRandomGenerator::global()->generate());
        for (int kill = 0; kill < 200; ++kill) {
            QProcess kind;
            kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("schreiber"), m_datei});
            QVERIFY2(kind.waitForReadyRead(10000), qPrintable(QStringLiteral("writer did not start after kill %1").arg(kill)));
            // A random point inside the next writes, not a wait for an event.
            QThread::usleep(zufall.bounded(20000));
            kind.kill();
            QVERIFY(kind.waitForFinished(10000));

            auto e = Einstellungen::ausDatei(m_datei);
            const auto wert = e->text(kWarteschlange);
            QVERIFY2(wert.has_value(), qPrintable(QStringLiteral("value lost after kill %1").arg(kill)));
            QCOMPARE(wert->size(), kGross);
            const bool ganzA = *wert == inhaltNummer(0);
            QVERIFY2(ganzA || *wert == inhaltNummer(1), qPrintable(QStringLiteral("torn value after kill %1").arg(kill)));
            QVERIFY2(e->ganzzahl(QStringLiteral("zaehler")).has_value(), "counter lost");
            QVERIFY2(kopien(ordner).isEmpty(), "store read back damaged");
            // A temporary file of the killed write is gone once the store is open again.
            const QStringList reste = ordner.entryList({QStringLiteral("einstellungen.ini.??????")}, QDir::Files);
            QVERIFY2(reste.isEmpty(), qPrintable(reste.join(' ')));
        }
    }

    // What an interrupted write leaves goes at start; copies and other files stay.
    void resteEinesAbgebrochenenSchreibens()
    {
        const QDir ordner(m_ordner->path());
        schreibeDatei(m_datei, "[General]\napp_locale_v1=de\n");
        for (const char* name : {"einstellungen.ini.Ab3dE9", "einstellungen.ini.damaged-20260101-000000-000",
                                 "einstellungen.ini.lock2", "andere.ini.Ab3dE9"})
            schreibeDatei(ordner.filePath(QString::fromLatin1(name)), "x");
        QTest::ignoreMessage(QtWarningMsg,
                             "[Settings] removed a temporary file left by an interrupted write: einstellungen.ini.Ab3dE9");
        auto e = Einstellungen::ausDatei(m_datei);
        QCOMPARE(e->text(QStringLiteral("app_locale_v1")), QStringLiteral("de"));
        QStringList uebrig = ordner.entryList(QDir::Files, QDir::Name);
        QCOMPARE(uebrig, (QStringList{"andere.ini.Ab3dE9", "einstellungen.ini", "einstellungen.ini.damaged-20260101-000000-000",
                                      "einstellungen.ini.lock2"}));
    }

    // A stored value its reader cannot read: a copy beside it, one line, the value gone.
    void beschaedigterWert()
    {
        auto e = Einstellungen::ausDatei(m_datei);
        e->setzen(QStringLiteral("schluessel"), QStringLiteral("{kaputt"));
        QTest::ignoreMessage(QtWarningMsg, "[Settings] stored value \"schluessel\" does not read; kept a copy as "
                                           "\"schluessel.damaged\" and going on without it");
        e->beschaedigtAblegen(QStringLiteral("schluessel"));
        e.reset();
        auto wieder = Einstellungen::ausDatei(m_datei);
        QVERIFY(!wieder->enthaelt(QStringLiteral("schluessel")));
        QCOMPARE(wieder->text(QStringLiteral("schluessel.damaged")), QStringLiteral("{kaputt"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_ordner;
    QString m_datei;
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "schreiber") == 0)
        return schreiber(QString::fromLocal8Bit(argv[2]));
    TestEinstellungen t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_einstellungen.moc"
