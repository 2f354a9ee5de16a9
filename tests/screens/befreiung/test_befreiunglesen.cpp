#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "TestVertrauen.h"

#include "l10n/AppLocalizations.h"
#include "screens/befreiung/BefreiungAntragScreen.h"
#include "screens/befreiung/BefreiungLesen.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "widgets/PdfAnsicht.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/aufgaben/AufgabeArten.h"
#include "widgets/unterschrift/UnterschriftFeld.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollArea>
#include <QTest>

using namespace norvana;
using Antwort = test::TestServer::Antwort;
using test::Fenster;

namespace {

const QString lsPfad = QStringLiteral("/api/mitglied_aufgabe/member.php");
const QString lsPdfPfad = QStringLiteral("/api/mitglied_aufgabe/befreiung_pdf.php");

QByteArray lsPdf(int seiten)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter w(&puffer);
        QPainter p(&w);
        for (int i = 1; i <= seiten; ++i) {
            if (i > 1)
                w.newPage();
            p.drawText(200, 200, QStringLiteral("Seite %1").arg(i));
        }
    }
    return bytes;
}

Json lsAufgabe(const char* schritt = "f6_unterschrift")
{
    return Json{{"id", 106},
                {"typ", "befreiung_antrag"},
                {"status", "offen"},
                {"schritt", schritt},
                {"jahr", 2026},
                {"kasse", {{"name", "IGK Isartal"}}},
                {"formular", {{"code", "aok"}, {"seiten", 3}}}};
}

} // namespace

// Reading the form to its end and signing it with the SMS code.
class TestBefreiungLesen : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ApiTestUmgebung> m_u;
    std::unique_ptr<Navigator> m_nav;
    std::optional<test::Laufend<std::optional<bool>>> m_lauf;
    QPointer<BefreiungAntragScreen> m_s;
    std::function<Antwort(const Json&)> m_antwort;
    bool m_ohneLesefassung = false;
    bool m_pdfFehlt = false;

    void oeffnen()
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(600, 1000);
        auto* start = new QWidget;
        m_nav->setRoot(start);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        m_lauf.emplace(BefreiungAntragScreen::oeffnen(start, &m_u->api(), *MitgliedAufgabe::ausJson(lsAufgabe())));
        m_s = qobject_cast<BefreiungAntragScreen*>(m_nav->current());
        QVERIFY(m_s);
        QCoreApplication::processEvents();
    }

    QWidget* sichtbar(QWidget* in, const QString& key) const
    {
        for (QWidget* w : in->findChildren<QWidget*>(key))
            if (w->isVisibleTo(in))
                return w;
        return nullptr;
    }

    bool klick(QWidget* in, const QString& key) const
    {
        QWidget* w = sichtbar(in, key);
        if (!w)
            return false;
        for (auto* liste : in->findChildren<QScrollArea*>())
            if (liste->isAncestorOf(w))
                liste->ensureWidgetVisible(w, 0, 40);
        QCoreApplication::processEvents();
        const bool ok = Fenster::klicken(w);
        QCoreApplication::processEvents();
        return ok;
    }

    QString fehlerText() const
    {
        auto* l = m_s->findChild<QLabel*>(QStringLiteral("befr-fehler"));
        return l && l->isVisibleTo(m_s) ? l->text() : QString();
    }

    QStringList fassungen() const
    {
        QStringList r;
        for (const auto& a : m_u->server().anfragenAn(lsPdfPfad))
            r << a.query.queryItemValue(QStringLiteral("fassung"));
        return r;
    }

    BefreiungLesen* seite() const { return qobject_cast<BefreiungLesen*>(m_nav->current()); }

    PdfAnsicht* viewer(const QString& key) const
    {
        PdfAnsicht* v = nullptr;
        const bool da = QTest::qWaitFor(
            [&] {
                v = seite() ? seite()->findChild<PdfAnsicht*>(key) : nullptr;
                return v && v->seitenzahl() > 0;
            },
            test::echteGrenzeMs);
        if (!da)
            return nullptr;
        QCoreApplication::processEvents();
        return v;
    }

    bool gelesenAn() const
    {
        QWidget* k = seite()->findChild<QWidget*>(QStringLiteral("befr-gelesen"));
        return k && k->isEnabled();
    }

    QString hinweis() const
    {
        auto* l = seite()->findChild<QLabel*>(QStringLiteral("befr-lesen-hinweis"));
        return l && l->isVisibleTo(seite()) ? l->text() : QString();
    }

    void zeichnen()
    {
        UnterschriftFeld* pad = m_s->unterschrift();
        QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(10, 20));
        QTest::mouseMove(pad, QPoint(60, 40));
        QTest::mouseMove(pad, QPoint(110, 20));
        QTest::mouseRelease(pad, Qt::LeftButton, {}, QPoint(110, 20));
        QCoreApplication::processEvents();
    }

    void bilderBeiderThemen(const QString& name)
    {
        QVERIFY(test::bildSpeichern(m_nav.get(), name + QStringLiteral("-hell.png")));
        test::themaSetzen(true);
        QCoreApplication::processEvents();
        QVERIFY(test::bildSpeichern(m_nav.get(), name + QStringLiteral("-dunkel.png")));
        test::themaSetzen(false);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QVERIFY(test::vertraueTestAutoritaet());
        BefreiungAntragScreen::ansichtenEintragen();
    }

    void init()
    {
        test::themaSetzen(false);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        m_ohneLesefassung = false;
        m_pdfFehlt = false;
        m_u = std::make_unique<test::ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_antwort = [](const Json&) { return Antwort::json(R"({"success":false})"); };
        m_u->server().antworteMit(QStringLiteral("POST"), lsPfad, [this](const test::TestServer::Anfrage& a) {
            return m_antwort(Json::parse(a.body.toStdString(), nullptr, false));
        });
        m_u->server().antworteMit(QStringLiteral("GET"), lsPdfPfad, [this](const test::TestServer::Anfrage& a) {
            if (m_pdfFehlt)
                return Antwort::json(R"({"success":false})", 500);
            if (m_ohneLesefassung && a.query.queryItemValue(QStringLiteral("fassung")) == QLatin1String("lesefassung"))
                return Antwort::json(R"({"success":false,"fehler":"keine_lesefassung"})", 404);
            return Antwort::mitTyp(200, "application/pdf", lsPdf(3));
        });
    }

    void cleanup()
    {
        m_lauf.reset();
        m_nav.reset();
        m_u.reset();
        AufgabeArten::zuruecksetzen();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    // In German the required version is the form itself; the button waits for the last page.
    void lesenBisZumEnde()
    {
        oeffnen();
        bilderBeiderThemen(QStringLiteral("befreiung-c6"));
        QVERIFY(klick(m_s, QStringLiteral("befr-c6-ansehen")));
        QTRY_VERIFY(seite());
        QVERIFY(!sichtbar(seite(), QStringLiteral("befr-lesen-sprache")));
        PdfAnsicht* v = viewer(QStringLiteral("befr-lesen-antrag"));
        QVERIFY(v);
        QCOMPARE(v->seitenzahl(), 3);
        QCOMPARE(hinweis(), QStringLiteral("Bitte lesen Sie bis zur letzten Seite (Seite 1 von 3)."));
        QVERIFY(!gelesenAn());
        bilderBeiderThemen(QStringLiteral("befreiung-lesen"));
        v->zuSeite(3);
        QTRY_VERIFY(gelesenAn());
        QVERIFY(hinweis().isEmpty());
        v->zuSeite(1);
        QCoreApplication::processEvents();
        QVERIFY(gelesenAn());
        QCOMPARE(fassungen(), QStringList{QStringLiteral("antrag")});
        QVERIFY(klick(seite(), QStringLiteral("befr-gelesen")));
        QTRY_VERIFY(m_s->steuerung().gelesen());
        QVERIFY(Fenster::texte(m_s).join(QLatin1Char('|')).contains(QStringLiteral("✓ bis zum Ende gelesen")));
    }

    // A page taken down while its viewer still moves between pages reacts to nothing.
    void abbauWaehrendSeitenwechsel_data()
    {
        QTest::addColumn<bool>("uebersetzung");
        QTest::newRow("deutsch") << false;
        QTest::newRow("lesefassung") << true;
    }
    void abbauWaehrendSeitenwechsel()
    {
        QFETCH(bool, uebersetzung);
        if (uebersetzung)
            AppLocalizations::setCurrentLocale(QStringLiteral("en"));
        oeffnen();
        QVERIFY(klick(m_s, QStringLiteral("befr-c6-ansehen")));
        QTRY_VERIFY(seite());
        PdfAnsicht* v =
            viewer(uebersetzung ? QStringLiteral("befr-lesen-lesefassung") : QStringLiteral("befr-lesen-antrag"));
        QVERIFY(v);
        QVERIFY(!gelesenAn());
        QWidget* gelesen = seite()->findChild<QWidget*>(QStringLiteral("befr-gelesen"));
        std::optional<bool> anImAbbau;
        connect(seite(), &QObject::destroyed, this, [&] {
            v->zuSeite(3);
            anImAbbau = gelesen->isEnabled();
        });
        delete seite();
        QCOMPARE(anImAbbau, std::optional<bool>(false));
        QTRY_COMPARE(m_nav->current(), static_cast<QWidget*>(m_s.data()));
        QVERIFY(!m_s->steuerung().gelesen());
    }

    // The German version beside the translation counts nothing.
    void deutschFreiNebenDerUebersetzung()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("en"));
        oeffnen();
        QVERIFY(klick(m_s, QStringLiteral("befr-c6-ansehen")));
        QTRY_VERIFY(seite());
        QVERIFY(viewer(QStringLiteral("befr-lesen-lesefassung")));
        QVERIFY(klick(seite(), QStringLiteral("befr-lesen-deutsch")));
        PdfAnsicht* v = viewer(QStringLiteral("befr-lesen-antrag-frei"));
        QVERIFY(v);
        v->zuSeite(3);
        QCoreApplication::processEvents();
        QCOMPARE(seite()->seiteMax(), 1);
        QVERIFY(!gelesenAn());
        QCOMPARE(fassungen(), (QStringList{QStringLiteral("lesefassung"), QStringLiteral("antrag")}));
    }

    // Without a reading version the German one is read, and later pages offer no choice.
    void keineLesefassung()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("en"));
        m_ohneLesefassung = true;
        oeffnen();
        QVERIFY(klick(m_s, QStringLiteral("befr-c6-ansehen")));
        QTRY_VERIFY(seite());
        PdfAnsicht* v = viewer(QStringLiteral("befr-lesen-antrag"));
        QVERIFY(v);
        QVERIFY(sichtbar(seite(), QStringLiteral("befr-lesen-nur-original")));
        QVERIFY(!sichtbar(seite(), QStringLiteral("befr-lesen-sprache")));
        QCOMPARE(fassungen(), (QStringList{QStringLiteral("lesefassung"), QStringLiteral("antrag")}));
        QVERIFY(m_s->nurDeutsch());
        Navigator::schliessen(seite());
        QTRY_COMPARE(m_nav->current(), static_cast<QWidget*>(m_s.data()));
        QVERIFY(klick(m_s, QStringLiteral("befr-c6-ansehen")));
        QTRY_VERIFY(seite());
        QVERIFY(viewer(QStringLiteral("befr-lesen-antrag")));
        QVERIFY(!sichtbar(seite(), QStringLiteral("befr-lesen-sprache")));
        QVERIFY(!sichtbar(seite(), QStringLiteral("befr-lesen-nur-original")));
    }

    // A page whose PDF does not load can still be left, by the arrow, Escape or the mouse's
    // back button; leaving marks nothing as read.
    void zurueckAusDerLeseseite_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("pfeil") << QStringLiteral("pfeil");
        QTest::newRow("escape") << QStringLiteral("escape");
        QTest::newRow("maus") << QStringLiteral("maus");
    }
    void zurueckAusDerLeseseite()
    {
        QFETCH(QString, weg);
        m_pdfFehlt = true;
        oeffnen();
        QVERIFY(klick(m_s, QStringLiteral("befr-c6-ansehen")));
        QTRY_VERIFY(seite());
        QTRY_VERIFY(sichtbar(seite(), QStringLiteral("befr-lesen-fehler")));
        QVERIFY(sichtbar(seite(), QStringLiteral("appbar-zurueck")));
        if (weg == QLatin1String("pfeil"))
            bilderBeiderThemen(QStringLiteral("befreiung-lesen-fehler"));
        if (weg == QLatin1String("pfeil")) {
            QVERIFY(klick(seite(), QStringLiteral("appbar-zurueck")));
        } else if (weg == QLatin1String("escape")) {
            QTest::keyClick(seite()->findChild<QWidget*>(QStringLiteral("befr-lesen-nochmal")), Qt::Key_Escape);
        } else {
            QTest::mouseClick(seite(), Qt::BackButton);
        }
        QTRY_COMPARE(m_nav->current(), static_cast<QWidget*>(m_s.data()));
        QVERIFY(!m_s->steuerung().gelesen());
        QVERIFY(fehlerText().isEmpty());
    }

    // The failure line follows a theme change made while the page shows.
    void fehlerZeileFolgtDemThema()
    {
        m_pdfFehlt = true;
        oeffnen();
        QVERIFY(klick(m_s, QStringLiteral("befr-c6-ansehen")));
        QTRY_VERIFY(seite());
        QTRY_VERIFY(sichtbar(seite(), QStringLiteral("befr-lesen-fehler")));
        auto farbe = [this] {
            return sichtbar(seite(), QStringLiteral("befr-lesen-fehler"))->palette().color(QPalette::WindowText);
        };
        const QColor hell = farbe();
        test::themaSetzen(true);
        QCoreApplication::processEvents();
        const QColor dunkel = farbe();
        test::themaSetzen(false);
        QCoreApplication::processEvents();
        QVERIFY2(dunkel.lightness() > hell.lightness() + 100,
                 qPrintable(hell.name() + QLatin1Char(' ') + dunkel.name()));
    }

    // While the code is asked for, its button turns busy; the signing button stays usable.
    void codeKnopfBeschaeftigt()
    {
        m_antwort = [](const Json& b) {
            Antwort a = Antwort::json(R"({"success":true,"gesendet_an":"0151 ***12"})");
            a.haengen = b.value("action", "") == "befreiung_code_anfordern";
            return a;
        };
        oeffnen();
        auto* knopf = qobject_cast<AufgabeKnopf*>(sichtbar(m_s, QStringLiteral("befr-code-anfordern")));
        QVERIFY(knopf);
        QVERIFY(!knopf->beschaeftigt());
        QVERIFY(klick(m_s, QStringLiteral("befr-code-anfordern")));
        QTRY_VERIFY(m_s->steuerung().codeLaeuft());
        QCoreApplication::processEvents();
        knopf = qobject_cast<AufgabeKnopf*>(sichtbar(m_s, QStringLiteral("befr-code-anfordern")));
        QVERIFY(knopf);
        QVERIFY(knopf->beschaeftigt());
        QVERIFY(!knopf->isEnabled());
        QVERIFY(sichtbar(m_s, QStringLiteral("befr-unterschreiben"))->isEnabled());
        bilderBeiderThemen(QStringLiteral("befreiung-c6-code-laeuft"));
    }

    // The local checks in order, then the server's answers to the code.
    void unterschreibenPruefungen()
    {
        int codeAnfragen = 0;
        std::optional<QByteArray> signierAntwort;
        m_antwort = [&](const Json& b) {
            if (b.value("action", "") == "befreiung_code_anfordern") {
                ++codeAnfragen;
                return Antwort::json(R"({"success":true})");
            }
            if (b.value("action", "") == "befreiung_unterschreiben" && signierAntwort)
                return Antwort::json(*signierAntwort);
            return Antwort::json(R"({"success":false})");
        };
        oeffnen();
        QVERIFY(klick(m_s, QStringLiteral("befr-unterschreiben")));
        QCOMPARE(fehlerText(), QStringLiteral("Bitte lesen Sie zuerst das ganze Formular."));
        m_s->steuerung().setGelesen(true);
        QVERIFY(klick(m_s, QStringLiteral("befr-unterschreiben")));
        QCOMPARE(fehlerText(), QStringLiteral("Bitte unterschreiben Sie zuerst."));
        zeichnen();
        QVERIFY(!m_s->unterschrift()->leer());
        QVERIFY(klick(m_s, QStringLiteral("befr-unterschreiben")));
        QCOMPARE(fehlerText(), QStringLiteral("Code per SMS anfordern"));
        QVERIFY(klick(m_s, QStringLiteral("befr-code-anfordern")));
        QTRY_COMPARE(m_s->steuerung().gesendetAn(), std::optional<QString>(QStringLiteral("…")));
        QCoreApplication::processEvents();
        QVERIFY(Fenster::texte(m_s)
                    .join(QLatin1Char('|'))
                    .contains(QStringLiteral("Wir haben Ihnen einen Code an … geschickt.")));
        QVERIFY(klick(m_s, QStringLiteral("befr-unterschreiben")));
        QCOMPARE(fehlerText(), QStringLiteral("Bitte ausfüllen."));
        bilderBeiderThemen(QStringLiteral("befreiung-c6-code"));

        QLineEdit* code = m_s->smsCode();
        QVERIFY(Fenster::tippen(code, QStringLiteral("12a34567890")));
        QCOMPARE(code->text(), QStringLiteral("12345678"));
        signierAntwort = R"({"success":false,"fehler":"code_falsch"})";
        QVERIFY(klick(m_s, QStringLiteral("befr-unterschreiben")));
        QTRY_COMPARE(fehlerText(), QStringLiteral("Der Code stimmt nicht."));
        QCOMPARE(code->text(), QStringLiteral("12345678"));
        QVERIFY(m_s->steuerung().gesendetAn());
        QVERIFY(!m_s->unterschrift()->leer());

        signierAntwort = R"({"success":false,"fehler":"code_abgelaufen"})";
        QVERIFY(klick(m_s, QStringLiteral("befr-unterschreiben")));
        QTRY_COMPARE(fehlerText(), QStringLiteral("Der Code ist abgelaufen. Bitte fordern Sie einen neuen an."));
        QVERIFY(code->text().isEmpty());
        QVERIFY(sichtbar(m_s, QStringLiteral("befr-code-anfordern")));
        QCOMPARE(codeAnfragen, 1);
    }
};

QTEST_MAIN(TestBefreiungLesen)
#include "test_befreiunglesen.moc"
