#include "FakeAdressOeffner.h"

#include "screens/LoginPage.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "utils/druckkarten/VisitenkarteDaten.h"
#include "widgets/welcome/NotfallBlatt.h"

#include <norvana/BuildSettings.h>
#include <norvana/KartenEinstellungen.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

using namespace norvana;

// Every place that shows the association's number shows the one the build was configured with
// (CI's suite runs with numbers other than the defaults), never one written into the code.
class TestVereinsTelefon : public QObject
{
    Q_OBJECT

    static QStringList labelTexte(const QWidget* w)
    {
        QStringList texte;
        for (const QLabel* l : w->findChildren<QLabel*>())
            texte << l->text();
        return texte;
    }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
    }
    // Services go while the application object still exists.
    void cleanupTestCase()
    {
        Plattform::zuruecksetzen();
        Dienste::zuruecksetzen();
    }

    void visitenkarteUndVcard()
    {
        const VisitenkarteDaten d = VisitenkarteDaten::mitVereinsangaben();
        QCOMPARE(d.telefon, QString::fromUtf8(build::kartenTelefon));
        const QStringList zeilen = d.vcard().split(QStringLiteral("\r\n"));
        const QString tel = QStringLiteral("TEL;TYPE=WORK,VOICE:") + vkTelefon(QString::fromUtf8(build::kartenTelefon));
        QVERIFY2(zeilen.contains(tel), qPrintable(d.vcard()));
    }

    void notfallBlatt()
    {
        NotfallBlatt blatt;
        blatt.resize(800, 600);
        const QStringList texte = labelTexte(&blatt);
        QVERIFY2(texte.contains(QString::fromUtf8(build::telefonAnzeige)), qPrintable(texte.join(QLatin1Char('|'))));
    }

    // The sign-in page's call for help: the number it shows and the one it dials.
    void anmeldungHilfeRuf()
    {
        auto oeffner = std::make_shared<test::FakeAdressOeffner>();
        Plattform::setze<AdressOeffner>(oeffner);
        LoginPage seite;
        seite.resize(1280, 800);
        auto* knopf = seite.findChild<QAbstractButton*>(QStringLiteral("coach-telefon"));
        QVERIFY(knopf);
        QVERIFY2(labelTexte(knopf).contains(QString::fromUtf8(build::telefon)),
                 qPrintable(labelTexte(knopf).join('|')));
        // Folded away until the member asks for help: its press, as a click delivers it.
        knopf->click();
        QCOMPARE(oeffner->geoeffnet, QList<QUrl>{QUrl(QStringLiteral("tel:") + QString::fromUtf8(build::telefon))});
    }
};

QTEST_MAIN(TestVereinsTelefon)
#include "test_vereinstelefon.moc"
