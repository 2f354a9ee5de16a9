#pragma once

#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "Bildschirmfoto.h"
#include "FakeFileViewer.h"
#include "FakeStandbild.h"
#include "FakeStandort.h"
#include "FakeUhr.h"
#include "Fenster.h"

#include "l10n/AppLocalizations.h"
#include "screens/befreiung/BefreiungAntragScreen.h"
#include "services/Dienste.h"
#include "services/platform/Plattform.h"
#include "services/standort/Standort.h"
#include "toolkit/Navigator.h"
#include "widgets/FileViewer.h"
#include "widgets/aufgaben/AufgabeArten.h"

#include <QLabel>
#include <QScrollArea>
#include <QTest>

namespace norvana::test {

// An exemption screen on the local test server, with the answers a test
// gives, a fake file viewer, camera and position.
class BefreiungBuehne
{
public:
    using Antwort = TestServer::Antwort;
    static inline const QString aufgabenPfad = QStringLiteral("/api/mitglied_aufgabe/member.php");
    static inline const QString pdfPfad = QStringLiteral("/api/mitglied_aufgabe/befreiung_pdf.php");

    // The task at that step, with the given keys changed (null removes one).
    static Json aufgabe(const QString& schritt, const Json& aenderung = Json::object())
    {
        Json a{{"id", 103},
               {"typ", "befreiung_antrag"},
               {"status", "offen"},
               {"schritt", json::s(schritt)},
               {"jahr", 2026},
               {"kasse",
                {{"name", "IGK Isartal"},
                 {"strasse", "Landsberger Str. 150"},
                 {"plz", "80339"},
                 {"ort", "München"},
                 {"geschaeftsstelle",
                  {{"name", "IGK Geschäftsstelle Schwabing"},
                   {"strasse", "Leopoldstr. 132"},
                   {"plz", "80804"},
                   {"ort", "München"},
                   {"lat", 48.1701},
                   {"lon", 11.5869}}}}},
               {"formular", {{"code", "aok"}, {"seiten", 3}}},
               {"pdf", {{"nachweise", 2}}},
               {"vorbelegt",
                {{"person",
                  {{"vorname", "Anna"},
                   {"nachname", "Berger"},
                   {"strasse", "Belgradstr."},
                   {"hausnummer", "5"},
                   {"plz", "80796"},
                   {"ort", "München"}}}}}};
        for (auto it = aenderung.begin(); it != aenderung.end(); ++it) {
            if (it.value().is_null())
                a.erase(it.key());
            else
                a[it.key()] = it.value();
        }
        return a;
    }

    static Antwort mitAufgabe(const Json& aufgabe)
    {
        return Antwort::json(QByteArray::fromStdString(Json{{"success", true}, {"aufgabe", aufgabe}}.dump()));
    }

    bool aufbauen()
    {
        themaSetzen(false);
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        m_u = std::make_unique<ApiTestUmgebung>();
        if (!m_u->aufbauen())
            return false;
        m_u->uhr().setzeZeit(QDateTime(QDate(2026, 4, 6), QTime(10, 0)));
        m_viewer = std::make_shared<FakeFileViewer>();
        Dienste::setze<FileViewer>(m_viewer);
        m_ort = std::make_shared<FakeStandort>();
        Dienste::setze<Standort>(m_ort);
        m_kamera = std::make_shared<FakeStandbild>();
        Plattform::setze<Standbild>(m_kamera);
        antwort = [](const Json&) { return Antwort::json(R"({"success":false})"); };
        pdf = [] { return Antwort::json(R"({"success":false})", 404); };
        m_u->server().antworteMit(QStringLiteral("POST"), aufgabenPfad, [this](const TestServer::Anfrage& a) {
            if (a.body.contains("name=\"action\"\r\n\r\nfoto"))
                return Antwort::json(R"({"success":true})");
            return antwort(Json::parse(a.body.toStdString(), nullptr, false));
        });
        m_u->server().antworteMit(QStringLiteral("GET"), pdfPfad, [this](const TestServer::Anfrage&) { return pdf(); });
        return true;
    }

    void abbauen()
    {
        m_lauf.reset();
        m_nav.reset();
        m_u.reset();
        Dienste::setze<FileViewer>(nullptr);
        Dienste::setze<Standort>(nullptr);
        Plattform::setze<Standbild>(nullptr);
        AufgabeArten::zuruecksetzen();
    }

    void oeffnen(const Json& aufgabe)
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(600, 1000);
        auto* start = new QWidget;
        m_nav->setRoot(start);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        m_lauf.emplace(BefreiungAntragScreen::oeffnen(start, &m_u->api(), *MitgliedAufgabe::ausJson(aufgabe)));
        m_s = qobject_cast<BefreiungAntragScreen*>(m_nav->current());
        QVERIFY(m_s);
        QCoreApplication::processEvents();
    }

    BefreiungAntragScreen* s() const { return m_s; }
    BefreiungSteuerung& st() const { return m_s->steuerung(); }
    Fenster fenster() const { return Fenster(m_s); }
    bool klicken(const QString& key) const
    {
        const bool ok = fenster().klicken(key);
        QCoreApplication::processEvents();
        return ok;
    }

    // Until nothing is sent, loaded or fetched any more.
    bool fertig()
    {
        const bool ok = QTest::qWaitFor(
            [this] {
                return !m_s
                       || (!m_s->steuerung().sendet() && !m_s->steuerung().druck().tageLaedt()
                           && !m_s->steuerung().druck().pdfLaedt() && !m_s->steuerung().fotoLaeuft()
                           && (!m_s->steuerung().abgabe().filialenAngefragt() || m_s->steuerung().abgabe().filialen())
                           && m_u->server().ruhig());
            },
            echteGrenzeMs);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return ok;
    }

    // The actions posted, with their bodies.
    QList<Json> gesendet() const
    {
        QList<Json> bodies;
        for (const auto& a : m_u->server().anfragenAn(aufgabenPfad)) {
            const Json j = Json::parse(a.body.toStdString(), nullptr, false);
            if (!j.is_discarded())
                bodies << j;
        }
        return bodies;
    }
    QStringList aktionen() const
    {
        QStringList r;
        for (const Json& j : gesendet())
            r << json::q(j.value("action", ""));
        return r;
    }

    QString ansicht() const
    {
        for (auto* s : m_s->findChildren<QScrollArea*>())
            if (s->objectName().startsWith(QLatin1String("befr-ansicht-")))
                return s->objectName().mid(13);
        return {};
    }
    bool hat(const QString& key) const
    {
        QWidget* w = m_s->findChild<QWidget*>(key);
        return w && w->isVisibleTo(m_s);
    }
    QString texte() const { return Fenster::texte(m_s).join(QLatin1Char('|')); }
    QString fehlerText() const
    {
        auto* l = m_s->findChild<QLabel*>(QStringLiteral("befr-fehler"));
        return l && l->isVisibleTo(m_s) ? l->text() : QString();
    }
    // The visible controls whose key begins so, in order, without the prefix.
    QStringList keys(const QString& praefix) const
    {
        QStringList r;
        for (QWidget* w : m_s->findChildren<QWidget*>())
            if (w->objectName().startsWith(praefix) && w->isVisibleTo(m_s))
                r << w->objectName().mid(praefix.size());
        return r;
    }

    void bilder(const QString& name)
    {
        QCoreApplication::processEvents();
        QVERIFY(bildSpeichern(m_nav.get(), name + QStringLiteral("-hell.png")));
        themaSetzen(true);
        QCoreApplication::processEvents();
        QVERIFY(bildSpeichern(m_nav.get(), name + QStringLiteral("-dunkel.png")));
        themaSetzen(false);
        QCoreApplication::processEvents();
    }

    ApiTestUmgebung& u() { return *m_u; }
    FakeFileViewer& viewer() { return *m_viewer; }
    FakeStandort& ort() { return *m_ort; }
    FakeStandbild& kamera() { return *m_kamera; }
    std::optional<Laufend<std::optional<bool>>>& lauf() { return m_lauf; }

    std::function<Antwort(const Json&)> antwort;
    std::function<Antwort()> pdf;

private:
    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<Navigator> m_nav;
    std::optional<Laufend<std::optional<bool>>> m_lauf;
    QPointer<BefreiungAntragScreen> m_s;
    std::shared_ptr<FakeFileViewer> m_viewer;
    std::shared_ptr<FakeStandort> m_ort;
    std::shared_ptr<FakeStandbild> m_kamera;
};

} // namespace norvana::test
