#pragma once

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

namespace norvana {

class AppLocalizations;

// Who the member is writing with, as the header shows it.
struct ChatGegenueber
{
    QString name;
    std::optional<QString> funktion;
    bool online = false;
    bool imTermin = false;
    std::optional<QDateTime> terminBis;
};

// Role key of a staff member → its text; none for keys we do not know.
std::optional<QString> chatFunktionText(const AppLocalizations& l10n, const std::optional<QString>& schluessel);
// One or two capitals (first and last word), "?" for a blank name.
QString chatInitialen(const QString& name);
// Local time of day, "HH:mm".
QString chatUhrzeit(const QDateTime& zeit);

// The chat window's header: avatar, name and role, call buttons, close, status row.
// Holds nothing of its own; everything goes out through the callbacks.
class ChatKopf : public QWidget
{
    Q_OBJECT
public:
    struct Argumente
    {
        ChatGegenueber gegenueber;
        QString zuletztText;
        bool kompakt = false;
        bool verbunden = false;
        bool anrufAktiv = false;
        std::function<void()> onSchliessen;
        std::function<void()> onAnruf;
        std::function<void()> onVideo;
        std::function<void()> onTerminInfo;
    };

    explicit ChatKopf(Argumente argumente, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Argumente m_a;
};

// The explanation of "in an appointment" as a bottom sheet.
void zeigeTerminErklaerung(QWidget* kontext, const QString& name, const std::optional<QDateTime>& terminBis);

} // namespace norvana
