#pragma once

#include "models/kontakt/KontaktCodeAusLink.h"

#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace norvana {

class Fortschrittsbalken;
class KontaktBestaetigung;
class VerifizierungTabSteuerung;

// The profile dialog's verification tab: the progress of the five stages and
// one card per stage, opened, skipped or locked by the stage rules. The state
// is VerifizierungTabSteuerung.
class VerifizierungTab : public QWidget
{
    Q_OBJECT
public:
    VerifizierungTab(QString mitgliedernummer, std::optional<KontaktCodeAusLink> codeAusLink,
                     QWidget* parent = nullptr);
    ~VerifizierungTab() override;

    const std::optional<KontaktCodeAusLink>& codeAusLink() const { return m_code; }
    VerifizierungTabSteuerung& zustand() const { return *m_zustand; }
    // The tab's message bar, 4 s.
    void _showSnackBar(const QString& text, bool isError = false);

protected:
    void changeEvent(QEvent* e) override;

private:
    void aktualisieren();
    void karten();
    QWidget* _buildStufeCard(int n);
    QWidget* _buildStufeContent(int n, bool editierbar);
    QWidget* _stufenKopf(int n, QWidget* badge, bool gedaempft, QWidget* eltern);
    QWidget* _buildProgressBar(QWidget* eltern);
    QWidget* _buildRegistrationAcceptanceSection(QWidget* eltern);
    QWidget* _buildRegistrationAcceptanceCard(const QString& key, int position, QWidget* eltern);
    QMap<QString, QString> _getAcceptanceNames() const;

    // The stage forms: stage 1 in VerifizierungStufe1Form.cpp, stages 2 to 5 in
    // VerifizierungStufenFormen.cpp. Each is built once per load and editable flag and kept
    // across redraws, so fields keep their text and cursor; a form follows the state through
    // its own connection to VerifizierungTabSteuerung::geaendert.
    QWidget* _buildStufe1Form(bool editierbar);
    QWidget* _buildStufe2Form(bool editierbar);
    QWidget* _buildStufe3FinanziellForm(bool editierbar);
    QWidget* _buildStufe4ZahlungForm(bool editierbar);
    QWidget* _buildStufe5MitgliedschaftForm(bool editierbar);
    void _formenVerwerfen();

    QString m_mitgliedernummer;
    std::optional<KontaktCodeAusLink> m_code;
    VerifizierungTabSteuerung* m_zustand;
    QStackedLayout* m_ansichten;
    QLabel* m_fehlerText;
    QScrollArea* m_scroll;
    QWidget* m_liste = nullptr;
    QSet<int> m_aufgeklappt;
    int m_gebautFuer = -1;
    QPointer<KontaktBestaetigung> m_kontakt;
    struct GebauteForm
    {
        QPointer<QWidget> form;
        bool editierbar = false;
    };
    QMap<int, GebauteForm> m_formen;
};

} // namespace norvana
