#pragma once

#include "utils/Json.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace norvana {

// "size" as whole bytes: numbers truncated, text parsed, anything else 0.
qint64 chatAnhangGroesse(const Json& anhang);
// 1023 B, 1.0 KB, 1.0 MB.
QString groesseText(qint64 bytes);
// "pdf", "bild" or "datei" by the lower-cased extension.
QString chatAnhangArt(const Json& anhang);

// One attachment of a message bubble: type icon, name, size and the save button.
class ChatAnhangZeile : public QWidget
{
    Q_OBJECT
public:
    ChatAnhangZeile(Json anhang, bool eigene, std::function<void()> onOeffnen, std::function<void()> onSpeichern,
                    bool speichertGerade, std::optional<QString> gespeichertUnter, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::function<void()> m_onOeffnen;
};

} // namespace norvana
