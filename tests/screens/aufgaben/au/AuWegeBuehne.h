#pragma once

#include "ApiTestUmgebung.h"
#include "FakeStandbild.h"
#include "FakeStandort.h"
#include "Fenster.h"
#include "TestVertrauen.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "screens/aufgaben/au/AufgabeAuScreen.h"
#include "services/Dienste.h"
#include "services/platform/Plattform.h"
#include "utils/Json.h"
#include "widgets/aufgaben/AufgabeTeile.h"

#include <QCoreApplication>
#include <QHash>
#include <QLayout>
#include <QTest>
#include <algorithm>
#include <memory>

namespace norvana::test {

// The sick-note screen against the local test server: the task endpoint
// answers each action from a scripted list (the last reply repeats; an action
// without a script gets HTTP 500), and the position service is a fake. A test
// ends with no request under way: the client must not outlive its server.
class AuWegeBuehne
{
public:
    static inline const QString pfad = QStringLiteral("/api/mitglied_aufgabe/member.php");

    // An open task of the postal way at the given step; mehr overwrites fields.
    static Json aufgabe(const QString& schritt, const Json& mehr = Json::object())
    {
        Json a{{"id", 101},
               {"typ", "krankmeldung_au"},
               {"status", "offen"},
               {"schritt", json::s(schritt)},
               {"weg", "post"},
               {"quelle_au_ende", "2026-02-27"},
               {"au_von", "2026-03-02"},
               {"au_bis", "2026-03-13"},
               {"frist_post", "2026-03-05"},
               {"frist_persoenlich", "2026-03-06"},
               {"institution",
                {{"typ", "jobcenter"},
                 {"name", "Jobcenter München, Standort Mitte"},
                 {"strasse", "Schwanthalerstr. 73"},
                 {"plz", "80336"},
                 {"ort", "München"},
                 {"bg_nummer", "83501BG0045127"}}},
               {"stelle_fuehrend", "jobcenter"},
               {"absender", {{"name", "Anna Berger"}, {"strasse", "Belgradstr. 5"}, {"plz", "80796"}, {"ort", "München"}}},
               {"papier_noetig", true}};
        for (auto it = mehr.begin(); it != mehr.end(); ++it)
            a[it.key()] = it.value();
        return a;
    }
    static Json antwort(const Json& aufgabe) { return Json{{"success", true}, {"aufgabe", aufgabe}}; }

    bool aufbauen()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        if (!m_u->aufbauen())
            return false;
        m_ort = std::make_shared<FakeStandort>();
        Dienste::setze<Standort>(m_ort);
        m_kamera = std::make_shared<FakeStandbild>();
        Plattform::setze<Standbild>(m_kamera);
        m_u->server().antworteMit(QStringLiteral("POST"), pfad, [this](const TestServer::Anfrage& a) {
            const std::optional<Json> body = json::parsen(a.body);
            const QString aktion = body ? json::text(*body, "action").value_or(QString()) : QString();
            QList<Json>& folge = m_skript[aktion];
            if (folge.isEmpty())
                return TestServer::Antwort::json(R"({"success": false, "message": "Serverfehler"})", 500);
            const Json j = folge.size() > 1 ? folge.takeFirst() : folge.first();
            if (j.is_null())
                return TestServer::Antwort::json(R"({"success": false, "message": "Serverfehler"})", 500);
            return TestServer::Antwort::json(json::schreiben(j));
        });
        return true;
    }

    void abbauen()
    {
        m_seite.reset();
        Dienste::setze<Standort>(nullptr);
        Plattform::setze<Standbild>(nullptr);
        m_u.reset();
        m_skript.clear();
    }

    // Replies for one action, in order; a null entry is a failure.
    void skript(const QString& aktion, const QList<Json>& folge) { m_skript[aktion] = folge; }

    bool oeffnen(const Json& aufgabe, QSize groesse = QSize(480, 1700))
    {
        const std::optional<MitgliedAufgabe> a = MitgliedAufgabe::ausJson(aufgabe);
        if (!a)
            return false;
        m_seite = std::make_unique<AufgabeAuScreen>(new AufgabeAuSteuerung(&m_u->api(), *a));
        m_seite->resize(groesse);
        m_seite->show();
        return QTest::qWaitForWindowExposed(m_seite.get());
    }

    AufgabeAuScreen& seite() { return *m_seite; }
    AufgabeAuSteuerung& steuerung() { return *m_seite->steuerung(); }
    FakeStandort& ort() { return *m_ort; }
    TestServer& server() { return m_u->server(); }

    // Bodies the client sent with this action, in order.
    QList<Json> gesendet(const QString& aktion) const
    {
        QList<Json> bodies;
        for (const TestServer::Anfrage& a : m_u->server().anfragenAn(pfad)) {
            const std::optional<Json> body = json::parsen(a.body);
            if (body && json::text(*body, "action") == aktion)
                bodies << *body;
        }
        return bodies;
    }

    // n requests of the action went out and the screen is idle again.
    bool warten(const QString& aktion, int n)
    {
        const bool ok = QTest::qWaitFor(
            [&] {
                QCoreApplication::processEvents();
                return gesendet(aktion).size() >= n && !m_seite->steuerung()->laeuft();
            },
            echteGrenzeMs);
        aufraeumen();
        return ok && gesendet(aktion).size() == n;
    }
    // Until every request is answered and its answer handled.
    bool ruhe()
    {
        const bool ok = m_u->ruheAbwarten();
        aufraeumen();
        return ok;
    }
    bool bis(const std::function<bool()>& bedingung)
    {
        const bool ok = QTest::qWaitFor(
            [&] {
                aufraeumen();
                return bedingung();
            },
            echteGrenzeMs);
        aufraeumen();
        return ok;
    }

    template <typename T = QWidget>
    T* finde(const QString& key)
    {
        aufraeumen();
        return m_seite->findChild<T*>(key);
    }
    bool da(const QString& key) { return finde(key) != nullptr; }
    bool klicken(const QString& key)
    {
        const bool ok = Fenster::klicken(finde(key));
        aufraeumen();
        return ok;
    }
    QStringList texte()
    {
        aufraeumen();
        return Fenster::texte(m_seite.get());
    }
    bool zeigt(const QString& text) { return texte().contains(text); }
    QString titel()
    {
        aufraeumen();
        const QList<AufgabeTitel*> alle = m_seite->findChildren<AufgabeTitel*>();
        return alle.isEmpty() ? QString() : alle.first()->text();
    }
    // The labels of the pills under a control, in order.
    QStringList pillen(const QString& key)
    {
        QStringList t;
        if (QWidget* w = finde(key))
            for (const AufgabePille* p : w->findChildren<AufgabePille*>())
                t << p->text();
        return t;
    }
    // Keys with the prefix, top to bottom.
    QStringList schluessel(const QString& praefix)
    {
        aufraeumen();
        m_seite->layout()->activate();
        QCoreApplication::processEvents();
        QList<QWidget*> ws;
        for (QWidget* w : m_seite->findChildren<QWidget*>())
            if (w->objectName().startsWith(praefix))
                ws << w;
        std::sort(ws.begin(), ws.end(), [this](QWidget* a, QWidget* b) {
            return a->mapTo(m_seite.get(), QPoint()).y() < b->mapTo(m_seite.get(), QPoint()).y();
        });
        QStringList namen;
        for (QWidget* w : ws)
            namen << w->objectName();
        return namen;
    }
    bool bild(const QString& name)
    {
        aufraeumen();
        return Fenster::bild(m_seite.get(), name);
    }

private:
    // Views replaced by a rebuild go with the next turn of the event loop.
    static void aufraeumen()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::shared_ptr<FakeStandort> m_ort;
    std::shared_ptr<FakeStandbild> m_kamera;
    std::unique_ptr<AufgabeAuScreen> m_seite;
    QHash<QString, QList<Json>> m_skript;
};

} // namespace norvana::test
