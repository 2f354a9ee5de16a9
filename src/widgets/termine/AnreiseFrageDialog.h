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

    const AnreiseLinkFrage& frage() const { return m_frage; }
    int index() const { return m_index; }
    bool dankeZeigen() const { return m_dankeZeigen; }
    bool fehler() const { return m_fehler; }
    bool tpFest() const { return m_tpFest; }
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
    int m_index = 0;
    AnreiseLinkFrage m_frage;
    bool m_mitTreffpunkt = false;
    bool m_tpFest = false;
    std::optional<QString> m_sendet;
    bool m_fehler = false;
    bool m_dankeZeigen = false;
    QWidget* m_spalte = nullptr;
};

} // namespace norvana
