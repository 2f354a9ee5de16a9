#include "services/platform/Toene.h"
#include "services/platform/MedienModul.h"

#include "utils/Fehler.h"

#include <QFile>
#include <QUrl>

#ifdef NORVANA_HAVE_QTMULTIMEDIA
#include <QSoundEffect>
#endif

namespace norvana {

namespace {

// The assets are compiled in under their own path.
[[maybe_unused]] QString resourcePfad(const QString& asset)
{
    return QStringLiteral(":/") + asset;
}

#ifdef NORVANA_HAVE_QTMULTIMEDIA

// QSoundEffect plays uncompressed WAV with little delay on every system.
class SoundEffektSpieler final : public Tonspieler
{
public:
    void quelleSetzen(const QString& asset) override
    {
        if (!QFile::exists(resourcePfad(asset)))
            throw Fehler(QStringLiteral("sound asset missing: ") + asset);
        const QUrl adresse(QStringLiteral("qrc") + resourcePfad(asset));
        if (m_effekt.source() != adresse)
            m_effekt.setSource(adresse);
    }
    void schleifeSetzen(bool schleife) override
    {
        m_effekt.setLoopCount(schleife ? QSoundEffect::Infinite : 1);
    }
    void lautstaerkeSetzen(double lautstaerke) override { m_effekt.setVolume(float(lautstaerke)); }
    void spielen() override
    {
        if (m_effekt.status() == QSoundEffect::Error)
            throw Fehler(QStringLiteral("sound cannot be played: ") + m_effekt.source().toString());
        m_effekt.play();
    }
    void stoppen() override { m_effekt.stop(); }
    bool spielt() const override { return m_effekt.isPlaying(); }

private:
    QSoundEffect m_effekt;
};

class SoundEffektToene final : public Toene
{
public:
    std::unique_ptr<Tonspieler> spielerErstellen() override { return std::make_unique<SoundEffektSpieler>(); }
};

#endif

} // namespace

std::unique_ptr<Toene> medien::toene()
{
#ifdef NORVANA_HAVE_QTMULTIMEDIA
    return std::make_unique<SoundEffektToene>();
#else
    return nullptr;
#endif
}

} // namespace norvana
