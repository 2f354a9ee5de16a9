#pragma once

#include "models/termine/Termin.h"
#include "models/termine/UnterwegsIch.h"
#include "services/termine/UnterwegsIchSteuerung.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace norvana {

// An accompanied appointment with an on-my-way record from the server, or
// with a position share running for it, that is not checked out.
bool unterwegsIchZeigen(const Termin& termin);

// Tells the companion whether the member is coming ("unterwegs-ich-" and the
// appointment key): the question, what the member said, arrived, or the
// sharing band. After an answer the box keeps what the member said for 90 s
// even when a reload still carries the server's older state. The answers and
// what they imply are the controller's; the box shows them.
class UnterwegsIchKasten : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 merkenSekunden = UnterwegsIchSteuerung::merkenSekunden;

    // steuerung: the view's answers (borrowed); none gives the box its own.
    UnterwegsIchKasten(Termin termin, QDateTime jetzt, QWidget* parent = nullptr,
                       UnterwegsIchSteuerung* steuerung = nullptr);

    // A reloaded appointment; the remembered state stays.
    void setzen(Termin termin, QDateTime jetzt);

    QString _schluessel() const { return m_termin.schluessel(); }
    // The effective state: the remembered one while it lasts and differs.
    std::optional<UnterwegsIch> _ich() const;
    UnterwegsIch _basis() const;
    void _merken(UnterwegsIch stand);
    bool beschaeftigt() const;
    std::optional<QString> hinweis() const;

protected:
    void changeEvent(QEvent* e) override;

private:
    UnterwegsIchStand zustand() const;
    void aufbauen();
    QWidget* _frage(QWidget* eltern, bool offen);
    QWidget* _gesagt(QWidget* eltern, const UnterwegsIch& ich);
    QWidget* _teiltBand(QWidget* eltern);

    Termin m_termin;
    QDateTime m_jetzt;
    QPointer<UnterwegsIchSteuerung> m_steuerung;
    QVBoxLayout* m_aussen = nullptr;
    QWidget* m_spalte = nullptr;
};

} // namespace norvana
