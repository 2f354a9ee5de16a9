#include "toolkit/Routen.h"

#include "models/account/AustrittStand.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "models/termine/Termin.h"
#include "models/tickets/Ticket.h"
#include "models/vollmacht/KkVollmachtAnfrage.h"
#include "services/aufgaben/AufgabenDienst.h"
#include "services/vollmacht/KkVollmachtDienst.h"

namespace norvana::routen {

namespace {

RoutenTabelle& routenTabelle()
{
    static RoutenTabelle t;
    return t;
}

template <typename T>
QCoro::Task<T> ohneRoute()
{
    co_return T{};
}

QCoro::Task<> ohneRouteFertig()
{
    co_return;
}

} // namespace

void setzen(RoutenTabelle tabelle)
{
    routenTabelle() = std::move(tabelle);
}

QWidget* registrierung()
{
    const auto& f = routenTabelle().registrierung;
    return f ? f() : nullptr;
}

QWidget* anmeldung()
{
    const auto& f = routenTabelle().anmeldung;
    return f ? f() : nullptr;
}

QWidget* anmeldungNachAbmeldung()
{
    const auto& f = routenTabelle().anmeldungNachAbmeldung;
    return f ? f() : nullptr;
}

QWidget* abschied(const AustrittStand& stand)
{
    const auto& f = routenTabelle().abschied;
    return f ? f(stand) : nullptr;
}

QWidget* problemHilfe(const QString& telefon)
{
    const auto& f = routenTabelle().problemHilfe;
    return f ? f(telefon) : nullptr;
}

QWidget* anonymerChat()
{
    const auto& f = routenTabelle().anonymerChat;
    return f ? f() : nullptr;
}

void webSeiteOeffnen(const QString& titel, const QString& adresse)
{
    if (const auto& f = routenTabelle().webSeiteOeffnen)
        f(titel, adresse);
}

QCoro::Task<> chatOeffnen(QWidget* kontext, MitgliedSitzung* sitzung)
{
    const auto& f = routenTabelle().chatOeffnen;
    return f ? f(kontext, sitzung) : ohneRouteFertig();
}

void videoAnrufOeffnen(QWidget* kontext, const QString& name)
{
    if (const auto& f = routenTabelle().videoAnrufOeffnen)
        f(kontext, name);
}

QCoro::Task<> ticketDetails(QWidget* kontext, Ticket ticket, MitgliedSitzung* sitzung)
{
    const auto& f = routenTabelle().ticketDetails;
    return f ? f(kontext, std::move(ticket), sitzung) : ohneRouteFertig();
}

QCoro::Task<std::optional<bool>> auFrageOeffnen(QWidget* kontext, AuFrageSteuerung* steuerung, std::optional<bool> vor)
{
    const auto& f = routenTabelle().auFrageOeffnen;
    return f ? f(kontext, steuerung, vor) : ohneRoute<std::optional<bool>>();
}

QCoro::Task<bool> aufgabeOeffnen(QWidget* kontext, AufgabenDienst dienst, MitgliedAufgabe aufgabe)
{
    const auto& f = routenTabelle().aufgabeOeffnen;
    return f ? f(kontext, dienst, std::move(aufgabe)) : ohneRoute<bool>();
}

QCoro::Task<bool> ergoTerminImKalender(QWidget* kontext, Termin termin, bool ja)
{
    const auto& f = routenTabelle().ergoTerminImKalender;
    return f ? f(kontext, std::move(termin), ja) : ohneRoute<bool>();
}

void vollmachtAnfrageOeffnen(QWidget* kontext, KkVollmachtDienst dienst, const KkVollmachtAnfrage& anfrage)
{
    if (const auto& f = routenTabelle().vollmachtAnfrageOeffnen)
        f(kontext, dienst, anfrage);
}

} // namespace norvana::routen
