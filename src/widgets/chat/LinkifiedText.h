#pragma once

#include <QColor>
#include <QLabel>
#include <QList>
#include <QRegularExpression>
#include <optional>

namespace norvana {

// A message text with its web addresses clickable. The text stays plain text:
// only the addresses found by the link rule become links, and they open
// through the program's address opener (https only).
class LinkifiedText : public QLabel
{
    Q_OBJECT
public:
    struct Teil
    {
        QString text;
        bool link = false;
    };

    // Case-insensitive; made once.
    static const QRegularExpression& urlRegex();
    // The text cut into plain and link pieces, in order.
    static QList<Teil> teile(const QString& text);
    // The address a link piece opens ("www." gets "https://" in front).
    static QString adresseVon(const QString& link);

    LinkifiedText(const QString& text, int pixel, std::optional<QColor> linkColor = std::nullopt,
                  QWidget* parent = nullptr);

    const QList<Teil>& gebaut() const { return m_teile; }
    // A click on the i-th piece (a link).
    void _open(const QString& link);
    // Opens a link piece through the address opener (https only).
    static void oeffnen(const QString& link);

private:
    QList<Teil> m_teile;
};

// The day title between messages of different days.
class ChatTagestrenner : public QWidget
{
    Q_OBJECT
public:
    explicit ChatTagestrenner(const QString& titel, QWidget* parent = nullptr);
};

} // namespace norvana
