#include "services/chat/VerzoegertesSenden.h"

#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "utils/Json.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

namespace norvana {

int WartendeNachricht::restSekunden() const
{
    return restSekunden(Uhr::jetzt());
}

int WartendeNachricht::restSekunden(const QDateTime& jetzt) const
{
    const qint64 ms = jetzt.msecsTo(faelligUm);
    if (ms <= 0)
        return 0;
    return static_cast<int>((ms + 999) / 1000);
}

namespace {

// The stored object; empty when absent, not JSON or not an object (a
// damaged value is set aside first).
Json lesen(Einstellungen& e)
{
    const auto text = schluessel::chatWartendeTexte.suchen(e);
    if (!text || text->isEmpty())
        return Json::object();
    auto j = json::parsen(text->toUtf8());
    if (!j || !j->is_object()) {
        e.beschaedigtAblegen(schluessel::chatWartendeTexte.name());
        return Json::object();
    }
    return *j;
}

} // namespace

void WarteSpeicher::setzen(qint64 gespraechId, const QStringList& texte)
{
    try {
        Einstellungen& e = Plattform::hole<Einstellungen>();
        Json objekt = lesen(e);
        const std::string schluessel = std::to_string(gespraechId);
        if (texte.isEmpty()) {
            objekt.erase(schluessel);
        } else {
            Json liste = Json::array();
            for (const QString& t : texte)
                liste.push_back(json::s(t));
            objekt[schluessel] = liste;
        }
        if (objekt.empty())
            schluessel::chatWartendeTexte.entfernen(e);
        else
            schluessel::chatWartendeTexte.schreiben(e, QString::fromUtf8(json::schreiben(objekt)));
    } catch (const std::exception&) {
        // The queue goes on; the store may lag behind.
    }
}

void WarteSpeicher::anhaengen(qint64 gespraechId, const QString& text)
{
    if (text.isEmpty())
        return;
    QStringList liste;
    try {
        const Json objekt = lesen(Plattform::hole<Einstellungen>());
        const auto it = objekt.find(std::to_string(gespraechId));
        if (it != objekt.end() && it->is_array())
            for (const Json& eintrag : *it)
                liste << (eintrag.is_string() ? json::q(eintrag.get<std::string>())
                                              : QString::fromStdString(eintrag.dump()));
    } catch (const std::exception&) {
        return;
    }
    liste << text;
    setzen(gespraechId, liste);
}

QStringList WarteSpeicher::holenUndLeeren(qint64 gespraechId)
{
    QStringList liste;
    try {
        const Json objekt = lesen(Plattform::hole<Einstellungen>());
        const auto it = objekt.find(std::to_string(gespraechId));
        if (it == objekt.end() || !it->is_array() || it->empty())
            return {};
        for (const Json& eintrag : *it)
            liste << (eintrag.is_string() ? json::q(eintrag.get<std::string>()) : QString::fromStdString(eintrag.dump()));
    } catch (const std::exception&) {
        return {};
    }
    setzen(gespraechId, {});
    return liste;
}

void WarteSpeicher::leeren()
{
    try {
        schluessel::chatWartendeTexte.entfernen(Plattform::hole<Einstellungen>());
    } catch (const std::exception&) {
        // Nothing stored, or no store: nothing to remove.
    }
}

SendeWarteschlange::SendeWarteschlange(Senden senden, std::function<void()> geaendert, QObject* parent)
    : QObject(parent), m_senden(std::move(senden)), m_geaendert(std::move(geaendert))
{
}

SendeWarteschlange::~SendeWarteschlange() = default;

WartendeNachricht SendeWarteschlange::einreihen(QStringList dateien, qint64 gespraechId, QString text)
{
    WartendeNachricht n;
    n.id = m_naechsteId++;
    n.gespraechId = gespraechId;
    n.text = std::move(text);
    n.faelligUm = Uhr::jetzt().addMSecs(verzoegerungMs);
    n.dateien = std::move(dateien);
    m_nachrichten.append(n);
    taktStarten();
    merken(gespraechId);
    if (m_geaendert)
        m_geaendert();
    return n;
}

std::optional<WartendeNachricht> SendeWarteschlange::abbrechen(qint64 id)
{
    for (qsizetype i = 0; i < m_nachrichten.size(); ++i) {
        if (m_nachrichten[i].id != id)
            continue;
        WartendeNachricht n = m_nachrichten.takeAt(i);
        if (m_nachrichten.isEmpty())
            taktAnhalten();
        merken(n.gespraechId);
        if (m_geaendert)
            m_geaendert();
        return n;
    }
    return std::nullopt;
}

QList<WartendeNachricht> SendeWarteschlange::fuerGespraech(qint64 gespraechId) const
{
    QList<WartendeNachricht> liste;
    for (const WartendeNachricht& n : m_nachrichten)
        if (n.gespraechId == gespraechId)
            liste.append(n);
    return liste;
}

void SendeWarteschlange::pruefen()
{
    if (m_entsorgt)
        return;
    const QDateTime jetzt = Uhr::jetzt();
    QList<WartendeNachricht> faellig;
    for (qsizetype i = 0; i < m_nachrichten.size();) {
        if (m_nachrichten[i].faelligUm <= jetzt)
            faellig.append(m_nachrichten.takeAt(i));
        else
            ++i;
    }
    if (m_nachrichten.isEmpty())
        taktAnhalten();
    QList<qint64> gespraeche;
    for (const WartendeNachricht& n : faellig)
        if (!gespraeche.contains(n.gespraechId))
            gespraeche.append(n.gespraechId);
    for (qint64 g : gespraeche)
        merken(g);
    // Started after the store is up to date: a send may give a text back at once.
    for (const WartendeNachricht& n : faellig)
        abschicken(m_senden, n);
    if (m_geaendert)
        m_geaendert();
}

QCoro::Task<> SendeWarteschlange::sofortSenden()
{
    if (m_nachrichten.isEmpty())
        co_return;
    const QList<WartendeNachricht> kopie = m_nachrichten;
    m_nachrichten.clear();
    taktAnhalten();
    QList<qint64> gespraeche;
    for (const WartendeNachricht& n : kopie)
        if (!gespraeche.contains(n.gespraechId))
            gespraeche.append(n.gespraechId);
    for (qint64 g : gespraeche)
        merken(g);
    if (m_geaendert)
        m_geaendert();
    // From here on only the frame's own copies: the queue may be gone.
    const Senden senden = m_senden;
    for (const WartendeNachricht& n : kopie) {
        auto t = abschicken(senden, n);
        co_await t;
    }
}

void SendeWarteschlange::entsorgen()
{
    m_entsorgt = true;
    taktAnhalten();
}

bool SendeWarteschlange::taktLaeuft() const
{
    return m_takt && m_takt->isActive();
}

void SendeWarteschlange::taktStarten()
{
    if (m_entsorgt || taktLaeuft())
        return;
    if (!m_takt) {
        m_takt = std::make_unique<Zeitgeber>();
        m_takt->setIntervall(taktMs);
        connect(m_takt.get(), &Zeitgeber::timeout, this, &SendeWarteschlange::pruefen);
    }
    m_takt->start();
}

void SendeWarteschlange::taktAnhalten()
{
    if (m_takt)
        m_takt->stop();
}

void SendeWarteschlange::merken(qint64 gespraechId)
{
    QStringList texte;
    for (const WartendeNachricht& n : m_nachrichten)
        if (n.gespraechId == gespraechId && !n.text.isEmpty())
            texte << n.text;
    if (texte.isEmpty() && !m_gemerkteGespraeche.contains(gespraechId))
        return;
    if (texte.isEmpty())
        m_gemerkteGespraeche.remove(gespraechId);
    else
        m_gemerkteGespraeche.insert(gespraechId);
    WarteSpeicher::setzen(gespraechId, texte);
}

QCoro::Task<> SendeWarteschlange::abschicken(Senden senden, WartendeNachricht nachricht)
{
    try {
        auto t = senden(std::move(nachricht));
        co_await t;
    } catch (...) {
        // A failed send gives its text back on its own; nothing leaves the queue.
    }
}

} // namespace norvana
