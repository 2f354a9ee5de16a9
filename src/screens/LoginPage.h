#pragma once

#include "models/AnmeldeMitglied.h"
#include "models/AnmeldeFreigabe.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;

namespace norvana {

struct AnmeldeErgebnis;
class Fusszeile;
class KelmoLoginCoach;
class LoginTab;

// The password-less sign-in: the member types the member number; the server
// signs the device in at once, asks staff to approve it (the waiting dialog
// shows meanwhile) or refuses. A successful sign-in stores the tokens and the
// number and, 700 ms after the coach greeted, replaces every screen by the
// dashboard.
class LoginPage : public QWidget
{
    Q_OBJECT
public:
    // After a session ended (signed out, or the server refused its tokens) the page waits
    // for the member instead of signing the remembered number in again at once.
    enum class Start { gemerkteNummer, nachAbmeldung };
    explicit LoginPage(QWidget* parent = nullptr);
    explicit LoginPage(Start start, QWidget* parent = nullptr);
    ~LoginPage() override;

    // The sign-in action (the tab's submit).
    QCoro::Task<> login();

    // What the tests look at.
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    const std::optional<QString>& foundFirstName() const { return m_foundFirstName; }
    int digitCount() const { return m_digitCount; }
    QString controllerText() const { return m_controller; }

    // The first word of a name, split at single spaces.
    static QString ersterName(const QString& name);

    // The back arrow (and Escape): the screen below, else the welcome screen.
    void zurueck();

protected:
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QCoro::Task<> tryAutoLogin();
    QCoro::Task<> freigabeAbwarten(QString requestToken, QString memberName, QString nummer);
    QCoro::Task<> handleApprovalSuccess(FreigabeUebergabe freigabe, QString nummer);
    QCoro::Task<> anmeldungAbschliessen(AnmeldeMitglied m);
    void fehlerZeigen(const AnmeldeErgebnis& ergebnis);
    void aktualisieren();

    QString m_controller;
    bool m_isLoading = false;
    bool m_ohneAutomatik = false;
    std::optional<QString> m_errorMessage;
    int m_digitCount = 0;
    std::optional<QString> m_foundFirstName;

    LoginTab* m_tab;
    KelmoLoginCoach* m_coach;
    Fusszeile* m_fusszeile;
    QLabel* m_titel;
};

} // namespace norvana
