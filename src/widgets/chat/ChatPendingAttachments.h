#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

namespace norvana {

// The files staged for the next message, as tiles that can be taken out.
class ChatPendingAttachments : public QWidget
{
    Q_OBJECT
public:
    ChatPendingAttachments(QStringList files, std::function<void(const QString&)> onRemove, bool disabled,
                           QWidget* parent = nullptr);

    static bool _isImage(const QString& datei);
    // The name after the last slash or backslash.
    static QString dateiName(const QString& datei);
};

} // namespace norvana
