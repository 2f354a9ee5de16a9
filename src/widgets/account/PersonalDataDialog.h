#pragma once

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace norvana {

class Fortschrittsring;
class IconKnopf;
class Knopf;
class ProfilSteuerung;
class TextFeld;

// The member corrects name, postal address and phone numbers. Loads the
// current data when opened, checks the two names when saving and sends all
// eight fields in one request. A save is possible only after the data have
// loaded, so that it never overwrites what the member has not seen.
class PersonalDataDialog : public QWidget
{
    Q_OBJECT
public:
    PersonalDataDialog(QString name, QString mitgliedernummer, QWidget* parent = nullptr);
    // A save under way when it closes goes on and tells its outcome (steuerung()).
    ~PersonalDataDialog() override;
    ProfilSteuerung* steuerung() const { return m_steuerung; }

    // Opens it as a dialog on kontext's navigator (a tap outside closes it).
    static PersonalDataDialog* zeigen(QWidget* kontext, const QString& name, const QString& mitgliedernummer);

    QCoro::Task<> _loadProfileData();
    void _fallbackNameSplit();
    QCoro::Task<> _saveData();

    bool isLoading() const;
    bool isSaving() const;
    bool geladen() const { return m_geladen; }
    TextFeld* feld(int i) const { return m_felder[i]; }
    Knopf* speichernKnopf() const { return m_speichern; }

    static constexpr int kFelder = 8;

    // As wide as the form, as high as its content (the navigator keeps it inside the window).
    QSize sizeHint() const override;

signals:
    // The server took the changes (the dialog closes next).
    void gespeichert();

protected:
    void changeEvent(QEvent* e) override;

private:
    void aktualisieren();
    void retranslate();
    bool pruefen();

    QString m_name;
    QString m_mitgliedernummer;
    ProfilSteuerung* m_steuerung;
    bool m_geladen = false;
    // The names as loaded: a stored name is checked only once the member changes it.
    QString m_geladenerVorname;
    QString m_geladenerNachname;

    QWidget* m_inhalt;
    QLabel* m_titel;
    QLabel* m_untertitel;
    IconKnopf* m_schliessen;
    QStackedWidget* m_stapel;
    QLabel* m_laedtText;
    QWidget* m_fehlerZeile;
    QLabel* m_fehlerText;
    Knopf* m_wiederholen;
    TextFeld* m_felder[kFelder];
    Knopf* m_speichern;
    Fortschrittsring* m_speichertRing;
};

} // namespace norvana
