#include "app/Startargumente.h"
#include "services/platform/LinkEmpfang.h"

#include <norvana/BuildSettings.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace norvana;

class TestStartargumente : public QObject
{
    Q_OBJECT
private slots:
    void fragtNachVersion_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<bool>("erwartet");
        const QString link = QStringLiteral("norvana-mitglied://aufgabe/7");
        QTest::newRow("no arguments") << QStringList{"norvana_mitglieder"} << false;
        QTest::newRow("alone") << QStringList{"norvana_mitglieder", "--version"} << true;
        QTest::newRow("after a link") << QStringList{"norvana_mitglieder", link, "--version"} << true;
        QTest::newRow("a link") << QStringList{"norvana_mitglieder", link} << false;
        QTest::newRow("other spellings")
            << QStringList{"norvana_mitglieder", "-version", "--Version", "--version=1", "version", "-v", "--versio"}
            << false;
        // The first entry is the program's own path, never an argument.
        QTest::newRow("program named so") << QStringList{"--version"} << false;
    }

    void fragtNachVersion()
    {
        QFETCH(QStringList, argumente);
        QFETCH(bool, erwartet);
        std::vector<QByteArray> texte;
        for (const QString& a : argumente)
            texte.push_back(a.toUtf8());
        std::vector<const char*> argv;
        for (const QByteArray& t : texte)
            argv.push_back(t.constData());
        argv.push_back(nullptr);
        QCOMPARE(Startargumente::fragtNachVersion(int(texte.size()), argv.data()), erwartet);
    }

    // The built program itself: one line on standard output and exit code 0, before it
    // needs a display or looks for a running instance.
    void programm_data()
    {
        QTest::addColumn<QString>("plattform");
        QTest::addColumn<bool>("ersteInstanz");
        QTest::addColumn<QStringList>("argumente");
        QTest::newRow("offscreen") << "offscreen" << false << QStringList{"--version"};
        // Without a display an application object would end the process.
        QTest::newRow("no display") << "xcb" << false << QStringList{"--version"};
        // A start that reached the single-instance step would hand over to it and print nothing.
        QTest::newRow("another instance runs") << "offscreen" << true << QStringList{"--version"};
        QTest::newRow("with a link") << "offscreen" << true << QStringList{"norvana-mitglied://aufgabe/7", "--version"};
    }

    void programm()
    {
        QFETCH(QString, plattform);
        QFETCH(bool, ersteInstanz);
        QFETCH(QStringList, argumente);
        const QString pfad = qEnvironmentVariable("NORVANA_PROGRAMM");
        QVERIFY2(!pfad.isEmpty(), "NORVANA_PROGRAMM is not set");
        QTemporaryDir laufzeit;
        QVERIFY(laufzeit.isValid());
        QVERIFY(QFile::setPermissions(laufzeit.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        std::unique_ptr<LinkEmpfang> erste;
        if (ersteInstanz) {
            // Where the program's own default name points with this run folder.
            erste = LinkEmpfang::alsEinzigeInstanz({}, laufzeit.filePath(QStringLiteral("norvana-mitglied-links")));
            QVERIFY(erste);
        }
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), plattform);
        umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeit.path());
        umgebung.remove(QStringLiteral("DISPLAY"));
        umgebung.remove(QStringLiteral("WAYLAND_DISPLAY"));
        QProcess p;
        p.setProcessEnvironment(umgebung);
        p.start(pfad, argumente);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()),
                 QStringLiteral("norvana_mitglieder ") + QString::fromLatin1(build::appVersion) + QLatin1Char('\n'));
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), QString());
    }

    // The built program loads each module with its symbols bound, makes a badge and opens it:
    // what the package check asks of the installed program.
    void modulpruefung()
    {
        const QString pfad = qEnvironmentVariable("NORVANA_PROGRAMM");
        QVERIFY2(!pfad.isEmpty(), "NORVANA_PROGRAMM is not set");
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess p;
        p.setProcessEnvironment(umgebung);
        p.start(pfad, {QStringLiteral("--modulpruefung")});
        QVERIFY(p.waitForFinished(60000));
        const QString aus = QString::fromUtf8(p.readAllStandardOutput());
        const QString fehler = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(aus + fehler));
        for (const char* schritt : {"ok   module norvana_medien", "ok   module norvana_qpdf", "ok   module norvana_pdf",
                                    "ok   module norvana_krypto", "ok   sealing", "ok   name badge", "ok   PDF opened"})
            QVERIFY2(aus.contains(QLatin1String(schritt)), schritt);
    }
};

QTEST_GUILESS_MAIN(TestStartargumente)
#include "test_startargumente.moc"
