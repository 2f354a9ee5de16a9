#include "utils/chat/MessageEmotion.h"

namespace norvana {

namespace {

QString zeichen(std::initializer_list<char32_t> punkte)
{
    QString s;
    for (char32_t p : punkte)
        s += QString::fromUcs4(&p, 1);
    return s;
}

// The text a reaction value is compared by, whatever its JSON kind; empty for null.
QString textForm(const Json& wert)
{
    if (wert.is_null())
        return {};
    if (wert.is_string())
        return json::q(wert.get<std::string>());
    return QString::fromStdString(wert.dump());
}

} // namespace

const std::array<EmotionDaten, 12>& alleEmotionen()
{
    static const std::array<EmotionDaten, 12> tabelle{{
        {MessageEmotion::thumbsUp, "thumbsUp", zeichen({0x1F44D}), QStringLiteral("Verstanden"), QColor::fromRgba(0xFFE3F1FF)},
        {MessageEmotion::love, "love", zeichen({0x2764, 0xFE0F}), QStringLiteral("Herz"), QColor::fromRgba(0xFFFFE1E7)},
        {MessageEmotion::laugh, "laugh", zeichen({0x1F602}), QStringLiteral("Lustig"), QColor::fromRgba(0xFFFFF3D6)},
        {MessageEmotion::wow, "wow", zeichen({0x1F62E}), QStringLiteral("Überrascht"), QColor::fromRgba(0xFFFFEFD6)},
        {MessageEmotion::sad, "sad", zeichen({0x1F622}), QStringLiteral("Traurig"), QColor::fromRgba(0xFFE3EDF7)},
        {MessageEmotion::thanks, "thanks", zeichen({0x1F64F}), QStringLiteral("Danke"), QColor::fromRgba(0xFFE7EEFF)},
        {MessageEmotion::done, "done", zeichen({0x2705}), QStringLiteral("Erledigt"), QColor::fromRgba(0xFFDFF3E3)},
        {MessageEmotion::question, "question", zeichen({0x2753}), QStringLiteral("Frage dazu"), QColor::fromRgba(0xFFEDE4FF)},
        {MessageEmotion::clap, "clap", zeichen({0x1F44F}), QStringLiteral("Bravo"), QColor::fromRgba(0xFFFFF0DA)},
        {MessageEmotion::happy, "happy", zeichen({0x1F642}), QStringLiteral("Freude"), QColor::fromRgba(0xFFFFF6D6)},
        {MessageEmotion::thumbsDown, "thumbsDown", zeichen({0x1F44E}), QStringLiteral("Nicht einverstanden"),
         QColor::fromRgba(0xFFECECEC)},
        {MessageEmotion::angry, "angry", zeichen({0x1F620}), QStringLiteral("Ärgerlich"), QColor::fromRgba(0xFFFFE0DC)},
    }};
    return tabelle;
}

const EmotionDaten& emotionDaten(MessageEmotion e)
{
    return alleEmotionen()[static_cast<size_t>(e)];
}

QString emotionName(MessageEmotion e)
{
    return QString::fromLatin1(emotionDaten(e).name);
}

QString emotionText(MessageEmotion e)
{
    return QStringLiteral("MessageEmotion.") + emotionName(e);
}

std::optional<MessageEmotion> emotionFromKey(const QString& wert)
{
    for (const EmotionDaten& d : alleEmotionen())
        if (wert == QLatin1String(d.name))
            return d.emotion;
    return std::nullopt;
}

std::optional<MessageEmotion> emotionFromKey(const Json& wert)
{
    if (wert.is_null())
        return std::nullopt;
    return emotionFromKey(textForm(wert));
}

bool istUnbekannteReaktion(const Json& wert)
{
    return !wert.is_null() && !textForm(wert).isEmpty() && !emotionFromKey(wert);
}

bool hatReaktion(const Json& wert)
{
    return emotionFromKey(wert).has_value() || istUnbekannteReaktion(wert);
}

} // namespace norvana
