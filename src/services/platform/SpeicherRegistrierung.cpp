#include "services/platform/SpeicherRegistrierung.h"

namespace norvana {

QString SpeicherRegistrierung::pfad(Bereich bereich, const QString& schluessel)
{
    const QString wurzel = bereich == Bereich::lokaleMaschine ? QStringLiteral("HKLM\\") : QStringLiteral("HKCU\\");
    return (wurzel + schluessel).toLower();
}

const SpeicherRegistrierung::Wert* SpeicherRegistrierung::finden(Bereich bereich, const QString& schluessel,
                                                                 const QString& name) const
{
    const auto k = m_schluessel.constFind(pfad(bereich, schluessel));
    if (k == m_schluessel.constEnd())
        return nullptr;
    const auto w = k->constFind(name.toLower());
    return w == k->constEnd() ? nullptr : &*w;
}

QVariant SpeicherRegistrierung::wert(Bereich bereich, const QString& schluessel, const QString& name) const
{
    const Wert* w = finden(bereich, schluessel, name);
    return w ? w->daten : QVariant();
}

std::optional<QString> SpeicherRegistrierung::text(Bereich bereich, const QString& schluessel, const QString& name) const
{
    const Wert* w = finden(bereich, schluessel, name);
    if (!w || w->typ != Typ::text)
        return std::nullopt;
    return w->daten.toString();
}

std::optional<QByteArray> SpeicherRegistrierung::binaer(Bereich bereich, const QString& schluessel,
                                                         const QString& name) const
{
    const Wert* w = finden(bereich, schluessel, name);
    if (!w)
        return std::nullopt;
    if (w->typ == Typ::text) {
        // As Windows hands it out: UTF-16 with the closing zero.
        const QString t = w->daten.toString() + QChar(0);
        return QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
    }
    if (w->typ == Typ::zahl) {
        const quint32 z = w->daten.toUInt();
        return QByteArray(reinterpret_cast<const char*>(&z), sizeof z);
    }
    return w->daten.toByteArray();
}

void SpeicherRegistrierung::setzeText(Bereich bereich, const QString& schluessel, const QString& name,
                                      const QString& daten)
{
    setzeRoh(bereich, schluessel, name, Typ::text, daten);
}

void SpeicherRegistrierung::setzeBinaer(Bereich bereich, const QString& schluessel, const QString& name,
                                        const QByteArray& daten)
{
    setzeRoh(bereich, schluessel, name, Typ::binaer, daten);
}

void SpeicherRegistrierung::entfernen(Bereich bereich, const QString& schluessel, const QString& name)
{
    const auto k = m_schluessel.find(pfad(bereich, schluessel));
    if (k != m_schluessel.end())
        k->remove(name.toLower());
}

void SpeicherRegistrierung::schluesselAnlegen(Bereich bereich, const QString& schluessel)
{
    m_schluessel[pfad(bereich, schluessel)];
}

bool SpeicherRegistrierung::hatSchluessel(Bereich bereich, const QString& schluessel) const
{
    return m_schluessel.contains(pfad(bereich, schluessel));
}

void SpeicherRegistrierung::setzeRoh(Bereich bereich, const QString& schluessel, const QString& name, Typ typ,
                                     const QVariant& daten)
{
    m_schluessel[pfad(bereich, schluessel)].insert(name.toLower(), Wert{typ, daten});
}

std::optional<SpeicherRegistrierung::Typ> SpeicherRegistrierung::typ(Bereich bereich, const QString& schluessel,
                                                                     const QString& name) const
{
    const Wert* w = finden(bereich, schluessel, name);
    return w ? std::optional<Typ>(w->typ) : std::nullopt;
}

} // namespace norvana
