#include "services/druckkarten/NamensschildSteuerung.h"

#include "services/Dienste.h"
#include "models/account/KontoProfil.h"
#include "services/api/ApiKonto.h"
#include "services/api/ApiService.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/DateiAblegen.h"
#include "utils/DateiAblage.h"
#include "utils/Fehler.h"
#include "utils/druckkarten/NamensschildPdf.h"
#include "utils/Uhr.h"

#include <QPointer>

namespace norvana {

NamensschildSteuerung::NamensschildSteuerung(QString mitgliedernummer, QObject* parent)
    : QObject(parent), m_mitgliedernummer(std::move(mitgliedernummer))
{
}

QCoro::Task<> NamensschildSteuerung::laden()
{
    QPointer<NamensschildSteuerung> self(this);
    KontoProfil profil;
    try {
        auto holen = Dienste::hole<ApiService>().konto().getProfile(m_mitgliedernummer);
        ApiErgebnis<KontoProfil> antwort = co_await holen;
        if (antwort)
            profil = *std::move(antwort);
    } catch (...) {
        // Silent: the badge is shown without names.
    }
    if (!self)
        co_return;
    NamensschildDaten daten = namensschildDatenAus(profil.namensschild());
    bool rollstuhl = false;
    bool gehoerlos = false;
    try {
        const Einstellungen& e = Plattform::hole<Einstellungen>();
        rollstuhl = schluessel::namensschildRollstuhl.lesen(e);
        gehoerlos = schluessel::namensschildGehoerlos.lesen(e);
    } catch (...) {
    }
    m_zustand.daten = std::move(daten);
    m_zustand.rollstuhl = rollstuhl;
    m_zustand.gehoerlos = gehoerlos;
    m_zustand.laden = false;
    emit geaendert();
}

void NamensschildSteuerung::setRollstuhl(bool an)
{
    m_zustand.rollstuhl = an;
    emit geaendert();
    try {
        schluessel::namensschildRollstuhl.schreiben(Plattform::hole<Einstellungen>(), an);
    } catch (...) {
    }
}

void NamensschildSteuerung::setGehoerlos(bool an)
{
    m_zustand.gehoerlos = an;
    emit geaendert();
    try {
        schluessel::namensschildGehoerlos.schreiben(Plattform::hole<Einstellungen>(), an);
    } catch (...) {
    }
}

QCoro::Task<> NamensschildSteuerung::herunterladen()
{
    if (!m_zustand.daten || m_zustand.beschaeftigt)
        co_return;
    QPointer<NamensschildSteuerung> self(this);
    m_zustand.beschaeftigt = true;
    emit geaendert();
    const NamensschildDaten daten = *m_zustand.daten;
    const NsSaison saison = nsSaisonAm(Uhr::jetzt());
    std::optional<QString> pfad;
    QString fehler;
    try {
        auto machen = namensschildPdf(daten, m_zustand.gehoerlos, m_zustand.rollstuhl, saison);
        QByteArray bytes = co_await machen;
        auto ablegen = dateiAblegen(std::move(bytes), namensschildDateiname(daten, saison));
        pfad = co_await ablegen;
        if (!pfad)
            fehler = QStringLiteral("no downloads folder");
    } catch (...) {
        fehler = fehlerText(std::current_exception());
    }
    if (!self)
        co_return;
    if (pfad)
        emit gespeichert(*pfad);
    else
        emit fehlgeschlagen(fehler);
    m_zustand.beschaeftigt = false;
    emit geaendert();
}

} // namespace norvana
