#pragma once

#include <QCoroTask>
#include <QList>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace norvana {

class KelmoAvatar;
class Knopf;

// The diagnostics consent sheet: the persona asks once whether anonymous
// reports may be sent and can show what is sent and what never is. The
// answer closes the sheet as the route's result (bool); the caller hands it
// to DiagnosticService::zustimmungSetzen. Keys "diagnose-ja", "diagnose-nein",
// "diagnose-mehr".
class DiagnosticConsentDialog : public QWidget
{
    Q_OBJECT
public:
    explicit DiagnosticConsentDialog(QWidget* parent = nullptr);

    bool detailsGezeigt() const { return m_detailsGezeigt; }
    void setDetailsGezeigt(bool gezeigt);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Abschnitt
    {
        QLabel* kopf;
        QList<QLabel*> zeilen;
    };

    void antworten(bool yes);
    void retranslate();
    void einblenden();
    int hoechstens() const;

    QScrollArea* m_rolle;
    QWidget* m_inhalt;
    KelmoAvatar* m_avatar;
    QLabel* m_gruss;
    QLabel* m_unterschrift;
    QLabel* m_frage;
    Knopf* m_ja;
    Knopf* m_nein;
    Knopf* m_mehr;
    QWidget* m_details;
    QList<Abschnitt> m_abschnitte;
    bool m_detailsGezeigt = false;
    bool m_eingeblendet = false;
    bool m_beantwortet = false;
};

// Before the welcome screen looks for a saved sign-in: opens the sheet while
// the question is unanswered, waits for the answer and settles it; otherwise starts the
// diagnostics when the member agreed earlier.
QCoro::Task<> checkAndShowDiagnosticConsent(QWidget* kontext);

} // namespace norvana
