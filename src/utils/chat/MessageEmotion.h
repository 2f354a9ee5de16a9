#pragma once

#include "utils/Json.h"

#include <QColor>
#include <QString>
#include <array>
#include <optional>

namespace norvana {

// The twelve reactions a member can put on a chat message. A reaction
// travels as the value's name, exactly as written.
enum class MessageEmotion {
    thumbsUp,
    love,
    laugh,
    wow,
    sad,
    thanks,
    done,
    question,
    clap,
    happy,
    thumbsDown,
    angry,
};

struct EmotionDaten
{
    MessageEmotion emotion;
    const char* name;
    QString symbol;
    // German in every language.
    QString label;
    QColor farbe;
};

// In declared order.
const std::array<EmotionDaten, 12>& alleEmotionen();
const EmotionDaten& emotionDaten(MessageEmotion e);
// The wire name ("thumbsUp").
QString emotionName(MessageEmotion e);
// "MessageEmotion.thumbsUp".
QString emotionText(MessageEmotion e);

// The picker's result: with an emotion it sets that reaction, without one it
// removes the member's reaction.
struct EmotionPick
{
    std::optional<MessageEmotion> emotion;
};

// The value whose name equals the value's text form exactly (case counts).
std::optional<MessageEmotion> emotionFromKey(const Json& wert);
std::optional<MessageEmotion> emotionFromKey(const QString& wert);
// Not null, not empty, and not one this client knows (added on the server later).
bool istUnbekannteReaktion(const Json& wert);
// Not null and not empty.
bool hatReaktion(const Json& wert);

} // namespace norvana
