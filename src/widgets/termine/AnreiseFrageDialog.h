#pragma once

#include "models/termine/AnreiseLink.h"
#include "services/termine/AnreiseFrageSteuerung.h"
#include "widgets/nachfragen/NachfrageRahmen.h"

#include <QCoroTask>
#include <QList>
#include <optional>

namespace norvana {

// Staff's open travel questions, one after another ("anreise-frage-fenster"):
// per appointment the meeting point, then the mode of travel. Laid out in the
// direction of the question's language. Shows its controller's state.
class AnreiseFrageDialog : public NachfrageRahmen
{
    Q_OBJECT
public:
    static constexpr qint64 dankeMs = AnreiseFrageSteuerung::dankeMs;
    static constexpr int nachObenMs = 250;

    explicit AnreiseFrageDialog(QList<AnreiseLinkFrage> fragen, QWidget* parent = nullptr);

    AnreiseFrageSteuerung* steuerung() const { return m_steuerung; }
    const AnreiseLinkFrage& frage() const { return m_steuerung->frage(); }
    int index() const { return m_steuerung->index(); }
    bool dankeZeigen() const { return m_steuerung->dankeZeigen(); }
    bool fehler() const { return m_steuerung->fehler(); }
    bool tpFest() const { return m_steuerung->tpFest(); }
    // Derived values of the current state.
    bool waehlenErlaubt() const { return m_steuerung->waehlenErlaubt(); }
    bool zweiSchritte() const { return m_steuerung->zweiSchritte(); }
    bool _tpErledigt() const { return m_steuerung->tpErledigt(); }

    void _setzen(AnreiseLinkFrage frage);
    // Exactly one of the two is given.
    QCoro::Task<> _waehlen(std::optional<QString> treffpunkt, std::optional<QString> wie);
    QCoro::Task<> _danke();
    void _weiter();
    void _nachOben();

protected:
    void changeEvent(QEvent* e) override;

private:
    void aufbauen();

    AnreiseFrageSteuerung* m_steuerung;
    QWidget* m_spalte = nullptr;
};

} // namespace norvana
