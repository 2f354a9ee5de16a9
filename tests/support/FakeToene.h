#pragma once

#include "services/platform/Toene.h"
#include "utils/Fehler.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace norvana::test {

// What one player was told, in order ("quelle assets/sounds/x.wav",
// "schleife ja", "lautstaerke 1", "spielen", "stoppen").
struct FakeTonspielerStand {
    QStringList schritte;
    QString quelle;
    bool schleife = false;
    bool spielt = false;
    int gespielt = 0;
    int gestoppt = 0;
};

class FakeTonspieler final : public Tonspieler
{
public:
    FakeTonspieler(std::shared_ptr<FakeTonspielerStand> stand, bool wirft) : m_stand(std::move(stand)), m_wirft(wirft) {}

    void quelleSetzen(const QString& asset) override
    {
        m_stand->schritte << QStringLiteral("quelle ") + asset;
        m_stand->quelle = asset;
    }
    void schleifeSetzen(bool schleife) override
    {
        m_stand->schritte << (schleife ? QStringLiteral("schleife ja") : QStringLiteral("schleife nein"));
        m_stand->schleife = schleife;
    }
    void lautstaerkeSetzen(double lautstaerke) override
    {
        m_stand->schritte << QStringLiteral("lautstaerke ") + QString::number(lautstaerke);
    }
    void spielen() override
    {
        m_stand->schritte << QStringLiteral("spielen");
        if (m_wirft)
            throw Fehler(QStringLiteral("no audio device"));
        m_stand->spielt = true;
        ++m_stand->gespielt;
    }
    void stoppen() override
    {
        m_stand->schritte << QStringLiteral("stoppen");
        m_stand->spielt = false;
        ++m_stand->gestoppt;
    }
    bool spielt() const override { return m_stand->spielt; }

private:
    std::shared_ptr<FakeTonspielerStand> m_stand;
    bool m_wirft;
};

// Records every player made; a player's record outlives the player.
class FakeToene final : public Toene
{
public:
    std::unique_ptr<Tonspieler> spielerErstellen() override
    {
        spieler << std::make_shared<FakeTonspielerStand>();
        return std::make_unique<FakeTonspieler>(spieler.last(), spielenWirft);
    }

    // The players whose source was last set to the asset.
    QList<std::shared_ptr<FakeTonspielerStand>> fuer(const QString& asset) const
    {
        QList<std::shared_ptr<FakeTonspielerStand>> treffer;
        for (const auto& s : spieler)
            if (s->quelle == asset)
                treffer << s;
        return treffer;
    }
    // How often the asset was started, over all players.
    int gespielt(const QString& asset) const
    {
        int n = 0;
        for (const auto& s : fuer(asset))
            n += s->gespielt;
        return n;
    }

    bool spielenWirft = false;
    QList<std::shared_ptr<FakeTonspielerStand>> spieler;
};

} // namespace norvana::test
