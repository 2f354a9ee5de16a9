#pragma once

#include "utils/chat/MessageEmotion.h"

#include <QCoroTask>
#include <QFrame>
#include <QPoint>
#include <optional>

namespace norvana {

// The reaction picker: the twelve reactions, and "Reaktion entfernen" when
// the message has one. Closes with the pick (gewaehlt) or without (verworfen).
class EmotionPicker : public QFrame
{
    Q_OBJECT
public:
    EmotionPicker(std::optional<MessageEmotion> aktuell, int fensterBreite, QWidget* parent = nullptr);

    // min(window width - 32, 320).
    static int inhaltsBreite(int fensterBreite);
    std::optional<EmotionPick> ergebnis() const { return m_ergebnis; }

signals:
    void gewaehlt(const norvana::EmotionPick& pick);
    // On every way of closing, after gewaehlt when there was a pick.
    void geschlossen();

protected:
    void hideEvent(QHideEvent* e) override;

private:
    void waehlen(EmotionPick pick);

    std::optional<EmotionPick> m_ergebnis;
};

// Opens the picker at the tap position (global coordinates); nothing when it
// is dismissed without a choice.
QCoro::Task<std::optional<EmotionPick>> showEmotionPicker(QWidget* kontext, QPoint position,
                                                          std::optional<MessageEmotion> aktuell);

} // namespace norvana
