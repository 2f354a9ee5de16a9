#pragma once

#include "models/account/BeitragStand.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace norvana {

class IconKnopf;
class Zeitgeber;

// The details sheet: open, paid, exempt, the reminders sent, the payment day.
QCoro::Task<> zeigeBeitragDetails(QWidget* kontext, std::function<void()> zahlen, std::function<void()> tagAendern,
                                  BeitragStand stand);
// The how-to-pay sheet: bank details to copy, the payment QR code, the payment day.
QCoro::Task<> zeigeBeitragZahlen(QWidget* kontext, std::function<void()> chat, std::function<void()> tagAendern,
                                 BeitragStand stand);
// Days 1 to 28; none when cancelled.
QCoro::Task<std::optional<int>> waehleZahlungstag(QWidget* kontext, int aktuell);
// True when the member goes to the chat to change the payment day.
QCoro::Task<bool> zahlungstagUeberChat(QWidget* kontext);

// One row of the how-to-pay sheet: label and value, and a button that copies.
class BeitragKopierZeile : public QWidget
{
    Q_OBJECT
public:
    BeitragKopierZeile(const QString& id, const QString& label, const QString& gezeigt, QString kopiert, bool weit,
                       QWidget* parent = nullptr);
    void kopieren();
    bool zeigtKopiert() const { return m_kopiert; }

private:
    void zeigen(bool kopiert);

    QString m_label;
    QString m_wert;
    IconKnopf* m_knopf;
    Zeitgeber* m_zurueck;
    bool m_kopiert = false;
};

// The payment-day picker's content: 28 chips, the selected one marked.
class BeitragZahlungstagWahl : public QWidget
{
    Q_OBJECT
public:
    BeitragZahlungstagWahl(int aktuell, QWidget* parent = nullptr);
    int tag() const { return m_tag; }
    void waehlen(int tag);

private:
    int m_tag;
};

} // namespace norvana
