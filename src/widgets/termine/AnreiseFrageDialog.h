#pragma once

#include "models/termine/AnreiseLink.h"
#include "widgets/nachfragen/NachfrageRahmen.h"

#include <QCoroTask>
#include <QList>
#include <optional>

namespace norvana {

// Staff's open travel questions, one after another ("anreise-frage-fenster"):
// per appointment the meeting point, then the mode of travel. Laid out in the
// direction of the question's language.
class AnreiseFrageDialog : public NachfrageRahmen
{
    Q_OBJECT
public:
    static constexpr qint64 dankeMs = 2500;
    static constexpr int nachObenMs = 250;

    explicit AnreiseFrageDialog(QList<AnreiseLinkFrage> fragen, QWidget* parent = nullptr);

    const AnreiseLinkFrage& frage() const { return _frage; }
    int index() const { return _index; }
    bool dankeZeigen() const { return _dankeZeigen; }
    bool fehler() const { return _fehler; }
    bool tpFest() const { return _tpFest; }
    // Derived values of the current state.
    bool waehlenErlaubt() const;
    bool zweiSchritte() const;
    bool _tpErledigt() const;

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

    QList<AnreiseLinkFrage> m_fragen;
    int _index = 0;
    AnreiseLinkFrage _frage;
    bool _mitTreffpunkt = false;
    bool _tpFest = false;
    std::optional<QString> _sendet;
    bool _fehler = false;
    bool _dankeZeigen = false;
    QWidget* m_spalte = nullptr;
};

} // namespace norvana
