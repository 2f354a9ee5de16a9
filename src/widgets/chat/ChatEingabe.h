#pragma once

#include "widgets/chat/ChatKasten.h"

#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLineEdit;
class QVBoxLayout;

namespace norvana {

class ChatSchnellantwortenMitglied;

// One of the two large buttons under the chat input.
class ChatGrossKnopf : public ChatKastenTaste
{
    Q_OBJECT
public:
    ChatGrossKnopf(QString glyphe, const QString& label, QWidget* parent = nullptr);
    void setzen(std::function<void()> onPressed, bool primaer, bool beschaeftigt);
    bool beschaeftigt() const { return m_beschaeftigt; }

private:
    QString m_glyphe;
    std::function<void()> m_onPressed;
    bool m_beschaeftigt = false;
};

// Ctrl/Cmd+V in the field also asks the window to stage clipboard files; the key still pastes.
class PasteImageDetector : public QObject
{
    Q_OBJECT
public:
    PasteImageDetector(std::function<void()> onPaste, QWidget* child);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::function<void()> m_onPaste;
};

// The bottom panel of the chat window: staged files, offline hint, quick
// replies, the one-line field and the documents and send buttons. The field
// lives as long as the panel; everything else follows the window's state.
class ChatEingabe : public QWidget
{
    Q_OBJECT
public:
    struct Zustand
    {
        bool isLoading = false;
        bool isUploading = false;
        bool isSending = false;
        bool isConnected = false;
        QString connectionType = QStringLiteral("unknown");
        QString networkQuality = QStringLiteral("offline");
        QStringList pendingFiles;
    };
    struct Aktionen
    {
        std::function<void()> senden;
        std::function<void()> dateienWaehlen;
        std::function<void()> einfuegenAusZwischenablage;
        std::function<void(const QString&)> eingabeGeaendert;
        std::function<void(const QString&)> dateiEntfernen;
    };

    explicit ChatEingabe(Aktionen aktionen, QWidget* parent = nullptr);

    void setzen(const Zustand& z);
    QLineEdit* feld() const { return m_feld; }
    ChatGrossKnopf* dokumente() const { return m_dokumente; }
    ChatGrossKnopf* senden() const { return m_senden; }
    ChatSchnellantwortenMitglied* schnellantworten() const { return m_schnell; }
    static bool offlineHinweisNoetig(const Zustand& z);

private:
    Aktionen m_aktionen;
    Zustand m_zustand;
    QVBoxLayout* m_spalte;
    QWidget* m_vorgemerkt = nullptr;
    QWidget* m_hinweis = nullptr;
    ChatSchnellantwortenMitglied* m_schnell = nullptr;
    QLineEdit* m_feld;
    ChatGrossKnopf* m_dokumente;
    ChatGrossKnopf* m_senden;
};

} // namespace norvana
