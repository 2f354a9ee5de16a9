#include "services/platform/rtc/MedienStrom.h"

#include <QUuid>

namespace norvana {

namespace {
QString frischeId(QString id)
{
    return id.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : id;
}
} // namespace

MedienSpur::MedienSpur(QString art, QString bezeichnung, QString id)
    : m_art(std::move(art)), m_bezeichnung(std::move(bezeichnung)), m_id(frischeId(std::move(id)))
{
}

MedienSpur::~MedienSpur() = default;

void MedienSpur::aktivSetzen(bool aktiv)
{
    if (m_aktiv == aktiv)
        return;
    m_aktiv = aktiv;
    emit aktivGeaendert(aktiv);
}

void MedienSpur::stummSetzen(bool stumm)
{
    if (m_stumm == stumm)
        return;
    m_stumm = stumm;
    emit stummGeaendert(stumm);
}

void MedienSpur::beenden()
{
    if (m_beendet)
        return;
    m_beendet = true;
    emit geendet();
}

MedienStrom::MedienStrom(QString id) : m_id(frischeId(std::move(id))) {}

MedienStrom::~MedienStrom() = default;

QList<std::shared_ptr<MedienSpur>> MedienStrom::audioSpuren() const
{
    QList<std::shared_ptr<MedienSpur>> r;
    for (const auto& s : m_spuren)
        if (s->art() == QLatin1String("audio"))
            r.append(s);
    return r;
}

QList<std::shared_ptr<MedienSpur>> MedienStrom::videoSpuren() const
{
    QList<std::shared_ptr<MedienSpur>> r;
    for (const auto& s : m_spuren)
        if (s->art() == QLatin1String("video"))
            r.append(s);
    return r;
}

void MedienStrom::spurHinzufuegen(std::shared_ptr<MedienSpur> spur)
{
    if (!spur || m_spuren.contains(spur))
        return;
    m_spuren.append(spur);
    emit spurHinzugefuegt(std::move(spur));
}

void MedienStrom::spurEntfernen(const std::shared_ptr<MedienSpur>& spur)
{
    if (m_spuren.removeAll(spur) > 0)
        emit spurEntfernt(spur);
}

void MedienStrom::freigeben()
{
    const auto spuren = m_spuren;
    for (const auto& s : spuren)
        s->beenden();
}

} // namespace norvana
