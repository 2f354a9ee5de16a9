#include "FakeRegistrierung.h"
#include "utils/Fehler.h"

namespace norvana::test {

namespace {
QString sperrName(const QString& schluessel, FakeRegistrierung::Zugriff zugriff)
{
    return (zugriff == FakeRegistrierung::Zugriff::lesen ? QStringLiteral("r:") : QStringLiteral("w:"))
           + schluessel.toLower();
}
} // namespace

void FakeRegistrierung::sperren(const QString& schluessel, Zugriff zugriff)
{
    m_gesperrt.insert(sperrName(schluessel, zugriff));
}

void FakeRegistrierung::pruefen(const char* vorgang, Bereich bereich, const QString& schluessel, const QString& name,
                                Zugriff zugriff) const
{
    const QString wurzel = bereich == Bereich::lokaleMaschine ? QStringLiteral("HKLM\\") : QStringLiteral("HKCU\\");
    zugriffe << QStringLiteral("%1 %2 %3").arg(QLatin1String(vorgang), wurzel + schluessel, name);
    if (m_gesperrt.contains(sperrName(schluessel, zugriff)))
        throw Fehler(QStringLiteral("%1 %2: Zugriff verweigert (5)").arg(QLatin1String(vorgang), schluessel));
}

std::optional<QString> FakeRegistrierung::text(Bereich bereich, const QString& schluessel, const QString& name) const
{
    pruefen("text", bereich, schluessel, name, Zugriff::lesen);
    return SpeicherRegistrierung::text(bereich, schluessel, name);
}

std::optional<QByteArray> FakeRegistrierung::binaer(Bereich bereich, const QString& schluessel,
                                                     const QString& name) const
{
    pruefen("binaer", bereich, schluessel, name, Zugriff::lesen);
    return SpeicherRegistrierung::binaer(bereich, schluessel, name);
}

void FakeRegistrierung::setzeText(Bereich bereich, const QString& schluessel, const QString& name,
                                  const QString& daten)
{
    if (beimSchreiben)
        beimSchreiben();
    pruefen("setzeText", bereich, schluessel, name, Zugriff::schreiben);
    SpeicherRegistrierung::setzeText(bereich, schluessel, name, daten);
}

void FakeRegistrierung::setzeBinaer(Bereich bereich, const QString& schluessel, const QString& name,
                                    const QByteArray& daten)
{
    if (beimSchreiben)
        beimSchreiben();
    pruefen("setzeBinaer", bereich, schluessel, name, Zugriff::schreiben);
    SpeicherRegistrierung::setzeBinaer(bereich, schluessel, name, daten);
}

void FakeRegistrierung::entfernen(Bereich bereich, const QString& schluessel, const QString& name)
{
    if (beimSchreiben)
        beimSchreiben();
    pruefen("entfernen", bereich, schluessel, name, Zugriff::schreiben);
    SpeicherRegistrierung::entfernen(bereich, schluessel, name);
}

} // namespace norvana::test
