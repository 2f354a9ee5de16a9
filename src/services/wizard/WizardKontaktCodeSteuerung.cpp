#include "services/wizard/WizardKontaktCodeSteuerung.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/account/AnmeldungKontaktService.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <QPointer>
#include <algorithm>

namespace norvana {

namespace {

// The state's text for a failure the reply does not word itself.
const QString kontaktCodeFehlerSchluessel = QStringLiteral("fehler");

bool kontaktCodeVorne(AppLebenszustand z)
{
    return z == AppLebenszustand::resumed || z == AppLebenszustand::inactive;
}

} // namespace

WizardKontaktCodeSteuerung::WizardKontaktCodeSteuerung(bool ohneAssistentWeiter,
                                                       std::chrono::milliseconds abfrageIntervall,
                                                       std::chrono::milliseconds weiterPause, QObject* parent)
    : QObject(parent), m_ohneAssistentWeiter(ohneAssistentWeiter), m_abfrageIntervall(abfrageIntervall),
      m_weiterPause(weiterPause), m_letzteAktivitaet(Uhr::jetzt())
{
    AppLebenszyklus& leben = Dienste::hole<AppLebenszyklus>();
    m_vorne = kontaktCodeVorne(leben.zustand());
    connect(&leben, &AppLebenszyklus::zustandGeaendert, this, &WizardKontaktCodeSteuerung::lebenszyklus);
    Dienste::hole<AnmeldungKontaktLink>().setzeEmpfaenger(
        this, [self = QPointer<WizardKontaktCodeSteuerung>(this)](const AnmeldungKontaktLinkCode& link) {
            return !self || self->_ausLink(link);
        });
    m_abfrageTimer = new Zeitgeber(this);
    m_abfrageTimer->setIntervall(m_abfrageIntervall.count());
    connect(m_abfrageTimer, &Zeitgeber::timeout, this, [this] {
        auto t = _abfragen();
        Q_UNUSED(t);
    });
    m_abfrageTimer->start();
}

WizardKontaktCodeSteuerung::~WizardKontaktCodeSteuerung()
{
    if (AnmeldungKontaktLink* link = Dienste::vorhanden<AnmeldungKontaktLink>())
        link->abmelden(this);
}

std::optional<WizardKontaktCodeSteuerung::Meldung> WizardKontaktCodeSteuerung::meldung(const QString& kanal) const
{
    const auto it = m_meldungen.constFind(kanal);
    if (it == m_meldungen.cend())
        return std::nullopt;
    return *it;
}

std::optional<QString> WizardKontaktCodeSteuerung::meldungsText(const AnmeldungKontaktKanal& kanal) const
{
    if (const auto it = m_meldungen.constFind(kanal.kanal); it != m_meldungen.cend())
        return it->text;
    return kanal.meldung;
}

bool WizardKontaktCodeSteuerung::wartenLaeuft() const
{
    return m_wartenTimer && m_wartenTimer->isActive();
}

bool WizardKontaktCodeSteuerung::abfrageLaeuft() const
{
    return m_abfrageTimer && m_abfrageTimer->isActive();
}

bool WizardKontaktCodeSteuerung::pauseLaeuft() const
{
    return m_pauseTimer && m_pauseTimer->isActive();
}

void WizardKontaktCodeSteuerung::spracheGesetzt(const QString& sprache)
{
    if (!sprache.isEmpty())
        m_sprache = sprache;
    if (m_gestartet)
        return;
    m_gestartet = true;
    // After the first frame: the loading view shows before the request leaves.
    QMetaObject::invokeMethod(
        this,
        [this] {
            auto t = _senden(std::nullopt);
            Q_UNUSED(t);
        },
        Qt::QueuedConnection);
}

void WizardKontaktCodeSteuerung::setFeld(const QString& kanal, const QString& text)
{
    if (m_felder.value(kanal) == text && m_felder.contains(kanal))
        return;
    m_felder.insert(kanal, text);
    emit geaendert();
    if (text.size() == 6 && idle()) {
        auto t = _pruefen(kanal, std::nullopt);
        Q_UNUSED(t);
    }
}

void WizardKontaktCodeSteuerung::pruefenGedrueckt(const QString& kanal)
{
    auto t = _pruefen(kanal, std::nullopt);
    Q_UNUSED(t);
}

void WizardKontaktCodeSteuerung::sendenGedrueckt(const std::optional<QString>& kanal)
{
    auto t = _senden(kanal);
    Q_UNUSED(t);
}

QCoro::Task<> WizardKontaktCodeSteuerung::_senden(std::optional<QString> kanal)
{
    if (m_arbeitet || m_fertig)
        co_return;
    QPointer<WizardKontaktCodeSteuerung> self(this);
    m_letzteAktivitaet = Uhr::jetzt();
    m_gueltigAb = ++m_zaehler;
    m_arbeitet = kanal.value_or(QString());
    if (kanal)
        m_meldungen.remove(*kanal);
    emit geaendert();
    auto t = Dienste::hole<AnmeldungKontaktService>().senden(kanal, m_sprache);
    const AnmeldungKontaktErgebnis e = co_await t;
    if (!self)
        co_return;
    if (!kanal && (e.kontakt || e.fehler))
        m_gesendet = true;
    _nach(e, false, kanal, false);
}

QCoro::Task<> WizardKontaktCodeSteuerung::_pruefen(QString kanal, std::optional<AnmeldungKontaktLinkCode> link)
{
    const QString code = m_felder.value(kanal).trimmed();
    if (m_arbeitet || m_fertig || code.size() != 6)
        co_return;
    QPointer<WizardKontaktCodeSteuerung> self(this);
    m_letzteAktivitaet = Uhr::jetzt();
    m_gueltigAb = ++m_zaehler;
    m_arbeitet = kanal;
    m_meldungen.remove(kanal);
    emit geaendert();
    auto t = Dienste::hole<AnmeldungKontaktService>().pruefen(code, kanal, m_sprache);
    const AnmeldungKontaktErgebnis e = co_await t;
    if (!self)
        co_return;
    if (link && e.fehler == QLatin1String("code_verbraucht")) {
        auto oeffnen = Dienste::hole<AnmeldungKontaktLink>().imBrowserOeffnen(*link);
        Q_UNUSED(oeffnen);
    }
    _nach(e, false, kanal, true);
}

QCoro::Task<> WizardKontaktCodeSteuerung::_abfragen()
{
    if (!m_gestartet || m_arbeitet || m_fragtAb || !m_vorne || m_fertig
        || m_letzteAktivitaet.msecsTo(Uhr::jetzt()) > ruheGrenzeMs)
        co_return;
    if (!m_gesendet) {
        auto senden = _senden(std::nullopt);
        co_await senden;
        co_return;
    }
    QPointer<WizardKontaktCodeSteuerung> self(this);
    m_fragtAb = true;
    const int nummer = ++m_zaehler;
    auto t = Dienste::hole<AnmeldungKontaktService>().stand(m_sprache);
    const AnmeldungKontaktErgebnis e = co_await t;
    if (!self)
        co_return;
    m_fragtAb = false;
    if (nummer >= m_gueltigAb)
        _nach(e, true, std::nullopt, false);
}

void WizardKontaktCodeSteuerung::_nach(const AnmeldungKontaktErgebnis& e, bool abfrage,
                                       const std::optional<QString>& kanal, bool codePruefung)
{
    const bool ohneAssistent = (e.httpStatus == 404 || e.httpStatus == 405) && !e.kontakt && !e.fehler;
    if (e.fehler == QLatin1String("abgeschlossen") || (m_ohneAssistentWeiter && ohneAssistent)) {
        if (!abfrage)
            m_arbeitet.reset();
        _weiter(true);
        return;
    }
    if (!abfrage)
        m_arbeitet.reset();
    if (e.kontakt) {
        const AnmeldungKontakt& k = *e.kontakt;
        m_fehler.reset();
        m_kontakt = k;
        if (!k.bestaetigt())
            m_warOffen = true;
        for (const AnmeldungKontaktKanal& c : k.kanaele) {
            if (c.bestaetigt) {
                m_meldungen.remove(c.kanal);
                m_zuViele.remove(c.kanal);
                if (m_felder.contains(c.kanal))
                    m_felder.insert(c.kanal, QString());
            } else if (c.meldung) {
                const std::optional<QString> fehler = e.kanal == c.kanal ? e.fehler : m_meldungen.value(c.kanal).fehler;
                m_meldungen.insert(c.kanal, Meldung{fehler, *c.meldung});
            }
        }
        if (e.kanal && e.meldung) {
            const std::optional<AnmeldungKontaktKanal> c = k.kanal(*e.kanal);
            if (!c || !c->bestaetigt)
                m_meldungen.insert(*e.kanal, Meldung{e.fehler, *e.meldung});
        }
        if (e.fehler == QLatin1String("zu_viele_codes") && e.kanal)
            m_zuViele.insert(*e.kanal);
        if (codePruefung && !e.ok && kanal)
            m_felder.insert(*kanal, QString());
        for (const AnmeldungKontaktKanal& c : k.kanaele)
            _wartenStellen(c.kanal, c.bestaetigt ? 0 : c.wartenSekunden);
        if (e.kanal && e.wartenSekunden)
            _wartenStellen(*e.kanal, *e.wartenSekunden);
    } else if (!(abfrage && m_kontakt)) {
        if (e.meldung)
            m_fehler = e.meldung;
        else if (std::optional<QString> text = m_kontakt ? m_kontakt->text(kontaktCodeFehlerSchluessel) : std::nullopt)
            m_fehler = text;
        else
            m_fehler = AppLocalizations::get().wizardErrSaveFailed();
    }
    emit geaendert();
    if (!e.kontakt)
        return;
    if (e.kontakt->bestaetigt()) {
        _weiter(!m_warOffen);
        return;
    }
    if (m_wartenderLink) {
        const AnmeldungKontaktLinkCode link = *m_wartenderLink;
        m_wartenderLink.reset();
        if (!_ausLink(link)) {
            auto t = Dienste::hole<AnmeldungKontaktLink>().imBrowserOeffnen(link);
            Q_UNUSED(t);
        }
    }
}

void WizardKontaktCodeSteuerung::_wartenStellen(const QString& kanal, qint64 sekunden)
{
    m_warten.insert(kanal, std::max<qint64>(0, sekunden));
    if (wartenLaeuft())
        return;
    if (std::none_of(m_warten.cbegin(), m_warten.cend(), [](qint64 s) { return s > 0; }))
        return;
    if (!m_wartenTimer) {
        m_wartenTimer = new Zeitgeber(this);
        m_wartenTimer->setIntervall(1000);
        connect(m_wartenTimer, &Zeitgeber::timeout, this, &WizardKontaktCodeSteuerung::_ticken);
    }
    m_wartenTimer->start();
}

void WizardKontaktCodeSteuerung::_ticken()
{
    bool laeuft = false;
    for (auto it = m_warten.begin(); it != m_warten.end(); ++it) {
        if (it.value() <= 0)
            continue;
        --it.value();
        if (it.value() == 0) {
            if (const auto m = m_meldungen.constFind(it.key());
                m != m_meldungen.cend() && m->fehler == QLatin1String("warten"))
                m_meldungen.remove(it.key());
        } else {
            laeuft = true;
        }
    }
    if (!laeuft && m_wartenTimer)
        m_wartenTimer->stop();
    emit geaendert();
}

bool WizardKontaktCodeSteuerung::_ausLink(const AnmeldungKontaktLinkCode& link)
{
    if (m_fertig)
        return true;
    if (!m_kontakt || m_arbeitet) {
        m_wartenderLink = link;
        return true;
    }
    if (!link.kanal || !link.code)
        return false;
    const std::optional<AnmeldungKontaktKanal> k = m_kontakt->kanal(*link.kanal);
    if (!k || k->bestaetigt)
        return true;
    if (!k->eingabe)
        return false;
    m_felder.insert(*link.kanal, *link.code);
    emit geaendert();
    auto t = _pruefen(*link.kanal, link);
    Q_UNUSED(t);
    return true;
}

void WizardKontaktCodeSteuerung::_weiter(bool sofort)
{
    if (m_fertig)
        return;
    m_fertig = true;
    m_abfrageTimer->stop();
    if (sofort) {
        _fortgehen();
        return;
    }
    m_pauseTimer = new Zeitgeber(this);
    m_pauseTimer->setEinmalig(true);
    connect(m_pauseTimer, &Zeitgeber::timeout, this, &WizardKontaktCodeSteuerung::_fortgehen);
    m_pauseTimer->start(m_weiterPause.count());
    emit geaendert();
}

void WizardKontaktCodeSteuerung::_fortgehen()
{
    if (m_weg)
        return;
    m_weg = true;
    if (m_pauseTimer)
        m_pauseTimer->stop();
    emit geaendert();
    emit erledigt();
}

void WizardKontaktCodeSteuerung::lebenszyklus(AppLebenszustand zustand)
{
    m_vorne = kontaktCodeVorne(zustand);
    if (zustand != AppLebenszustand::resumed)
        return;
    m_letzteAktivitaet = Uhr::jetzt();
    auto t = _abfragen();
    Q_UNUSED(t);
}

QString WizardKontaktCodeSteuerung::_minSek(qint64 sekunden)
{
    const qint64 s = std::max<qint64>(0, sekunden);
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace norvana
