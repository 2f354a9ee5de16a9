#pragma once

#include "widgets/welcome/VerlaufsFlaeche.h"

#include <functional>

class QLabel;
class QVBoxLayout;

namespace norvana {

class Fortschrittsring;
class IconKnopf;
class KelmoHilfeBlase;
class Knopf;
class Tastflaeche;

// The frame of every registration step: the step label, back, chat help and
// exit in the top bar, the member number once the server gave one, the
// association header, the persona's prompt, the step's form, and one next
// button. While busy, back, exit and next do nothing; the chat stays open.
class WizardStepShell : public VerlaufsFlaeche
{
    Q_OBJECT
public:
    using Aktion = std::function<void()>;

    // onBack or onNext empty: that control does nothing (the arrow is dimmed,
    // the button disabled). The shell takes the child.
    WizardStepShell(const QString& title, const QString& bubble, QWidget* child, Aktion onBack, Aktion onNext,
                    QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool busy() const { return m_busy; }
    void setOnNext(Aktion onNext);
    void setOnBack(Aktion onBack);
    // A page whose words come later (from the server) sets them when they arrive.
    void setTitle(const QString& title);
    void setBubble(const QString& bubble);
    QString title() const;
    QString bubble() const;
    // Reads the member number again (the frame is built anew on every step).
    void aktualisieren();

    // The bottom bar with the next button, which snack bars stay above.
    QWidget* fussleiste() const { return m_fuss; }
    // The bottom bar of the frame in page (or none): for the page's snack bars.
    static QWidget* fussleisteVon(const QWidget* page);

    // The persona's bubble: the round mascot and a speech bubble with the text
    // (a bold first line when titel is given) and "— Kelmo" under it.
    static QWidget* personaBlase(const QString& text, QWidget* parent, const QString& titel = {});

protected:
    void changeEvent(QEvent* e) override;

private:
    void retranslate();

    Aktion m_onBack;
    Aktion m_onNext;
    bool m_busy = false;
    IconKnopf* m_zurueck;
    IconKnopf* m_chat;
    IconKnopf* m_verlassen;
    QLabel* m_titel;
    KelmoHilfeBlase* m_blase;
    Tastflaeche* m_pille;
    QLabel* m_nummer;
    QWidget* m_fuss;
    Knopf* m_weiter;
    Fortschrittsring* m_ring;
};

} // namespace norvana
