#pragma once

#include "services/chat/VerzoegertesSenden.h"

#include <QAbstractListModel>
#include <QPointer>
#include <optional>

namespace norvana {

class ChatSteuerung;
struct ChatZeile;

// The chat's message list as a model: the controller's rows, oldest first,
// then the messages still waiting in the send queue. It holds no copy of the
// rows; a change of one row redraws that row only.
class ChatNachrichtenModell : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Rolle { ArtRolle = Qt::UserRole + 1, SchluesselRolle };
    enum class Art { nachricht, wartend };

    explicit ChatNachrichtenModell(ChatSteuerung* steuerung, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    ChatSteuerung* steuerung() const { return m_s; }
    Art art(int zeile) const;
    // The message row of a list row; null for a waiting message.
    const ChatZeile* zeile(int zeile) const;
    const ChatZeile* vorige(int zeile) const;
    std::optional<WartendeNachricht> wartende(int zeile) const;
    // The own row that gets the stays-until-read line (its local key), if any.
    std::optional<quint64> bleibtHinweis() const { return m_hinweis; }
    // What a screen reader says of a message row: who and when, then the text.
    QString vorleserText(const ChatZeile& zeile) const;
    // Redraws the rows that show this attachment.
    void anhangGeaendert(qint64 anhangId);

private:
    void _neu();
    void _angehaengt(int zeile);
    void _geaendert(int zeile);
    void _zustand();
    std::optional<quint64> _hinweisBerechnen() const;

    QPointer<ChatSteuerung> m_s;
    int m_zeilen = 0;
    QList<WartendeNachricht> m_wartende;
    std::optional<quint64> m_hinweis;
};

} // namespace norvana
