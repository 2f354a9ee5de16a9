#include "VerifizierungUmgebung.h"

#include "Bildschirmfoto.h"
#include "services/Dienste.h"
#include "services/datenpruefung/DatenPruefungService.h"
#include "services/network/HttpClient.h"
#include "toolkit/Navigator.h"

#include <QTest>

namespace norvana::test::verif {

namespace {
const QString kStaaten = QStringLiteral("/api/member/staatsangehoerigkeiten_list.php");
const QString kKontakt = QStringLiteral("/api/member/kontakt_bestaetigen.php");
const QString kPruefung = QStringLiteral("/api/daten_pruefung/mitglied.php");
} // namespace

bool aufbauen(std::unique_ptr<MitgliedUmgebung>& u, std::unique_ptr<QWidget>& fenster, Navigator*& nav, QSize groesse,
              const QByteArray& staatenListe)
{
    u = std::make_unique<MitgliedUmgebung>();
    if (!u->aufbauen())
        return false;
    Dienste::setze<DatenPruefungService>(std::make_shared<DatenPruefungService>(&u->api()));
    TestServer& server = u->server();
    server.antworte("POST", kKontakt, TestServer::Antwort::json(R"({"success":false})"));
    server.antworte("POST", kPruefung, TestServer::Antwort::json(R"({"success":true,"anfrage":null})"));
    server.antworte("GET", kStaaten, TestServer::Antwort::json(staatenListe));
    fenster = std::make_unique<QWidget>();
    fenster->resize(groesse);
    nav = new Navigator(fenster.get());
    nav->resize(groesse);
    fenster->show();
    return QTest::qWaitForWindowExposed(fenster.get());
}

bool abbauen(std::unique_ptr<MitgliedUmgebung>& u, std::unique_ptr<QWidget>& fenster)
{
    fenster.reset();
    const bool ruhig = !u || u->ruhe();
    Dienste::setze<DatenPruefungService>(nullptr);
    u.reset();
    themaSetzen(false);
    return ruhig;
}

} // namespace norvana::test::verif
