#pragma once

#include "services/chat/SchnellantwortMitglied.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLineEdit;

namespace norvana {

// The chips of ready-made replies above the chat input; shown only while the
// field is blank, the owner allows it and the window has room.
class ChatSchnellantwortenMitglied : public QWidget
{
    Q_OBJECT
public:
    ChatSchnellantwortenMitglied(QLineEdit* controller, bool aktiv, std::function<void(const QString&)> onEingefuegt,
                                 QWidget* parent = nullptr);

    const QList<SchnellantwortMitglied>& reihenfolge() const { return m_reihenfolge; }
    bool zeigt() const;
    QCoro::Task<> _antippen(SchnellantwortMitglied antwort);

signals:
    void geladen();

private:
    QCoro::Task<> laden();
    void aufbauen();

    QPointer<QLineEdit> m_controller;
    bool m_aktiv;
    std::function<void(const QString&)> m_onEingefuegt;
    QList<SchnellantwortMitglied> m_reihenfolge;
    bool m_leer = true;
    QWidget* m_zeile = nullptr;
};

} // namespace norvana
