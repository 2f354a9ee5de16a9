#pragma once

#include "models/AnmeldeFreigabe.h"
#include "models/AnmeldeMitglied.h"
#include "models/account/AustrittStand.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QMetaType>
#include <QString>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace norvana {

class AnfrageAbbruch;
class ApiService;

// The limits of one sign-in. frist: the wait for the device's key and the request together end
// by then. abbruch: the caller gives up; a reply that comes after that is dropped unread, so
// nothing is stored.
struct AnmeldeGrenzen
{
    std::optional<std::chrono::milliseconds> frist;
    std::shared_ptr<AnfrageAbbruch> abbruch;
};

// How a sign-in ended. Only the fields of its kind are set.
struct AnmeldeErgebnis
{
    enum class Art { angemeldet, freigabeNoetig, abschied, fehler };

    Art art = Art::fehler;
    // angemeldet: the member, tokens and number are stored.
    std::optional<AnmeldeMitglied> mitglied;
    // freigabeNoetig: what the waiting dialog polls and whom it greets.
    QString requestToken;
    QString mitgliedName;
    // abschied: the exit the farewell page shows.
    std::optional<AustrittStand> austritt;
    // fehler: the text to show, or, when none, the failure the screen words itself.
    std::optional<QString> meldung;
    std::exception_ptr ursache;
};

// The sign-in by member number, for every screen that signs in: asks the
// server, stores tokens and number on success, and tells the screen where
// to go. Screens reach it through Dienste; tests replace it there.
class Anmeldung
{
public:
    explicit Anmeldung(ApiService& api);
    virtual ~Anmeldung();
    static std::unique_ptr<Anmeldung> standard();

    // The number of the last sign-in on this device, if any.
    virtual QCoro::Task<std::optional<QString>> gemerkteNummer();
    // Asks the server to sign the number in. The request carries the device's key: while the
    // start-up still registers the device or checks its key, it waits for that step first.
    virtual QCoro::Task<AnmeldeErgebnis> anmelden(QString nummer, AnmeldeGrenzen grenzen = {});
    // Takes over the reply of an approval the waiting dialog saw granted.
    virtual QCoro::Task<AnmeldeErgebnis> freigabeUebernehmen(FreigabeUebergabe freigabe, QString nummer);

private:
    QCoro::Task<AnmeldeErgebnis> einloesen(FreigabeUebergabe freigabe, QString nummer, bool nachFreigabe);

    ApiService& m_api;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::AnmeldeErgebnis::Art)
