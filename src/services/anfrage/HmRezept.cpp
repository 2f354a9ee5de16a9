#include "services/anfrage/HmRezept.h"
#include "utils/Json.h"

#include "l10n/AppLocalizations.h"
#include "models/aufgaben/AufgabeWerte.h"
#include "models/anfrage/AnfrageAntwort.h"
#include "services/api/ApiAnfragen.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiService.h"
#include "services/anfrage/HmTexte.h"
#include "services/platform/Dateiwahl.h"
#include "services/platform/Plattform.h"

#include <QFileInfo>
#include <QPointer>

namespace norvana {

HmRezeptSteuerung::HmRezeptSteuerung(AnfrageSteuerung* anfrage) : QObject(anfrage), m_anfrage(anfrage)
{
    m_anfrage->setNeuLadenHalten([this] { return m_laedtHoch.has_value(); });
}

QCoro::Task<> HmRezeptSteuerung::hochladen()
{
    if (m_laedtHoch)
        co_return;
    const AppLocalizations& t = AppLocalizations::get();
    m_laedtHoch = QStringLiteral("datei");
    m_anfrage->abschliessen(std::nullopt, std::nullopt);
    QPointer<HmRezeptSteuerung> self(this);

    auto wahl = Plattform::hole<Dateiwahl>().einenWaehlen({"jpg", "jpeg", "png", "pdf"}, Startordner::dokumente);
    const QString pfad = co_await wahl;
    if (!self)
        co_return;
    if (pfad.isEmpty()) {
        m_laedtHoch.reset();
        m_anfrage->abschliessen(std::nullopt, std::nullopt);
        co_return;
    }
    // A PDF that the server would refuse is not sent at all; a failed read counts as 0.
    if (pfad.toLower().endsWith(QLatin1String(".pdf")) && QFileInfo(pfad).size() > pdfGrenze) {
        m_laedtHoch.reset();
        m_anfrage->abschliessen(std::nullopt, t.hmfF5ZuGross(int(pdfGrenze / (1024 * 1024))));
        co_return;
    }

    const qint64 id = m_anfrage->aufgabe().id;
    auto senden = m_anfrage->api()->aufgaben().hmRezept(id, pfad);
    const ApiErgebnis<AnfrageAntwort> antwort = co_await senden;
    if (!self)
        co_return;
    // The upload's reply reads as the other replies of the endpoint.
    const AnfrageAntwort r = antwort.wert().value_or(AnfrageAntwort{});
    const bool gescheitert = r.stand != AnfrageAntwort::Stand::angenommen;
    const std::optional<QString> code = gescheitert ? r.fehler : std::nullopt;
    // The server's figure only inside an int's range, never wrapped into it.
    const int limit = json::ganzzahlIn(r.mb).value_or(9);
    const bool veraltet = r.stand == AnfrageAntwort::Stand::veraltet;
    std::optional<MitgliedAufgabe> neu = r.aufgabe;
    if ((!code || veraltet) && !neu) {
        auto laden = m_anfrage->api()->anfragen().laden(Anfrageart::hm, id);
        const ApiErgebnis<AnfrageAntwort> geladen = co_await laden;
        if (!self)
            co_return;
        neu = geladen ? geladen->aufgabe : std::nullopt;
    }

    std::optional<QString> fehler = hmRezeptFehlerText(t, code, limit);
    if (!code || veraltet) {
        // A failure without a code (no connection, time-out) is never silent,
        // unless the server has already moved the request past the upload.
        const bool weiter = neu && !(neu->hm && neu->hm->frage() == QLatin1String("f5"));
        if (!neu || (gescheitert && !veraltet && !weiter))
            fehler = t.aufgSendenFehler();
    }
    m_laedtHoch.reset();
    m_anfrage->abschliessen(std::move(neu), std::move(fehler));
}

} // namespace norvana
