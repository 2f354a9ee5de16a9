#include "services/druckkarten/VisitenkarteSteuerung.h"

#include "services/DateiAblegen.h"
#include "models/account/KontoProfil.h"
#include "services/api/ApiKonto.h"
#include "services/api/ApiService.h"
#include "services/api/ApiWerkzeuge.h"
#include "services/api/VisitenkarteCodesFehler.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/platform/Zwischenablage.h"
#include "utils/Fehler.h"
#include "utils/Json.h"
#include "utils/druckkarten/NamensschildFunktion.h"
#include "utils/druckkarten/NamensschildSaison.h"
#include "utils/Uhr.h"
#include "utils/druckkarten/VisitenkarteSprachen.h"

#include <QPointer>
#include <algorithm>

namespace norvana {

VisitenkarteSteuerung::VisitenkarteSteuerung(QString mitgliedernummer, ApiService& api, QString sprache,
                                             QObject* parent)
    : QObject(parent), m_mitgliedernummer(std::move(mitgliedernummer)), m_api(api),
      m_ablage([](QByteArray bytes, QString name) { return dateiAblegen(std::move(bytes), std::move(name)); })
{
    m_zustand.sprache = std::move(sprache);
}

QStringList VisitenkarteSteuerung::sprachwahl()
{
    QStringList vorn{QStringLiteral("de"), QStringLiteral("ro"), QStringLiteral("ru"),
                     QStringLiteral("uk"), QStringLiteral("en"), QStringLiteral("tr")};
    QStringList rest;
    for (const QString& code : visitenkarteSprachen())
        if (!vorn.contains(code))
            rest << code;
    // Plain character-code order of the lower-cased own names, as the list has always been.
    std::stable_sort(rest.begin(), rest.end(), [](const QString& a, const QString& b) {
        return QString::compare(visitenkarteTexte(a).sprachname.toLower(), visitenkarteTexte(b).sprachname.toLower(),
                                Qt::CaseSensitive)
               < 0;
    });
    return vorn + rest;
}

QCoro::Task<> VisitenkarteSteuerung::laden()
{
    if (m_geladen)
        co_return;
    m_geladen = true;
    QPointer<VisitenkarteSteuerung> self(this);
    KontoProfil profil;
    try {
        auto holen = m_api.konto().getProfile(m_mitgliedernummer);
        ApiErgebnis<KontoProfil> antwort = co_await holen;
        if (antwort)
            profil = *std::move(antwort);
    } catch (...) {
        // Silent: the card shows the member title alone.
    }
    if (!self)
        co_return;
    const NamensschildDaten schild = namensschildDatenAus(profil.namensschild());
    QString nachname = schild.nachname;
    if (schild.vornamen.isEmpty() && nachname.isEmpty())
        nachname = profil.name.value_or(QString()).trimmed();
    bool rollstuhl = false;
    bool gehoerlos = false;
    try {
        const Einstellungen& e = Plattform::hole<Einstellungen>();
        rollstuhl = schluessel::namensschildRollstuhl.lesen(e);
        gehoerlos = schluessel::namensschildGehoerlos.lesen(e);
    } catch (...) {
        rollstuhl = gehoerlos = false;
    }
    m_zustand.vornamen = schild.vornamen;
    m_zustand.nachname = nachname;
    m_zustand.sprachen = schild.sprachen;
    m_zustand.rollstuhl = rollstuhl;
    m_zustand.gehoerlos = gehoerlos;
    m_zustand.laden = false;
    emit geaendert();
}

void VisitenkarteSteuerung::umdrehen()
{
    m_zustand.vorne = !m_zustand.vorne;
    emit geaendert();
}

void VisitenkarteSteuerung::setSprache(const QString& code)
{
    if (code == m_zustand.sprache)
        return;
    m_zustand.sprache = code;
    emit geaendert();
}

VisitenkarteDaten VisitenkarteSteuerung::daten() const
{
    return daten(m_zustand.sprache);
}

VisitenkarteDaten VisitenkarteSteuerung::daten(const QString& sprache) const
{
    VisitenkarteDaten d = VisitenkarteDaten::mitVereinsangaben();
    d.vornamen = m_zustand.vornamen;
    d.nachname = m_zustand.nachname;
    d.rollstuhl = m_zustand.rollstuhl;
    d.gehoerlos = m_zustand.gehoerlos;
    d.sprachen = m_zustand.sprachen;
    d.amt = vkMitgliedIn(sprache);
    d.mitgliedernummer = m_mitgliedernummer;
    return d;
}

QString VisitenkarteSteuerung::kopierText() const
{
    const VisitenkarteDaten d = daten();
    const QStringList zeilen{(d.vornamen + QLatin1Char(' ') + d.nachname).trimmed(),
                             d.amt,
                             d.verein,
                             d.email,
                             d.telefon,
                             QStringLiteral("https://") + d.web};
    QStringList volle;
    for (const QString& z : zeilen)
        if (!z.isEmpty())
            volle << z;
    return volle.join(QLatin1Char('\n'));
}

void VisitenkarteSteuerung::kopieren()
{
    Plattform::hole<Zwischenablage>().setzeText(kopierText());
    emit kopiert();
}

QString VisitenkarteSteuerung::dateiname(bool rueckseite) const
{
    return dateiname(rueckseite, m_zustand.sprache);
}

QString VisitenkarteSteuerung::dateiname(bool rueckseite, const QString& sprache) const
{
    return QStringLiteral("visitenkarte_") + m_mitgliedernummer.toLower() + QLatin1Char('_') + sprache
           + (rueckseite ? QStringLiteral("_rueckseite.pdf") : QStringLiteral("_vorderseite.pdf"));
}

QCoro::Task<> VisitenkarteSteuerung::herunterladen(VkBogenTexte texte)
{
    if (m_zustand.laden || m_zustand.beschaeftigt)
        co_return;
    QPointer<VisitenkarteSteuerung> self(this);
    m_zustand.beschaeftigt = true;
    emit geaendert();
    const NsSaison saison = nsSaisonAm(Uhr::jetzt());
    // A flag tapped while the download runs is for the next one.
    const QString sprache = m_zustand.sprache;

    QStringList codes;
    std::optional<bool> codesFehler;
    try {
        auto holen = m_api.werkzeuge().visitenkarteCodes(nsSaisonName(saison), sprache);
        codes = co_await holen;
    } catch (const VisitenkarteCodesFehler& f) {
        codesFehler = f.zuViele();
    } catch (...) {
        codesFehler = false;
    }
    if (!self)
        co_return;
    if (codesFehler) {
        emit codesFehlgeschlagen(*codesFehler);
        m_zustand.beschaeftigt = false;
        emit geaendert();
        co_return;
    }

    const VisitenkarteDaten karte = daten(sprache);
    QStringList pfade;
    std::optional<QString> fehler;
    for (const bool rueckseite : {false, true}) {
        try {
            auto bauen = visitenkartenSeite(karte, texte, codes, rueckseite, saison, sprache);
            QByteArray seite = co_await bauen;
            auto ablegen = m_ablage(std::move(seite), dateiname(rueckseite, sprache));
            const std::optional<QString> pfad = co_await ablegen;
            if (!pfad)
                throw Fehler(QStringLiteral("FileSystemException: nothing written"));
            pfade << *pfad;
        } catch (...) {
            fehler = fehlerText(std::current_exception());
        }
        if (!self)
            co_return;
        if (fehler)
            break;
    }
    if (fehler)
        emit fehlgeschlagen(*fehler);
    else
        emit gespeichert(pfade);
    m_zustand.beschaeftigt = false;
    emit geaendert();
}

} // namespace norvana
