#pragma once

#include "services/signatur/SignaturPdfQuelle.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace norvana {

class AppBar;
class Fortschrittsbalken;
class Fortschrittsring;
class Knopf;
class PdfAnsicht;
class SignaturVorgang;
class TextFeld;
class UnterschriftFeld;

// One version ("original" or "signiert") of a request's PDF, loaded once per
// view; while loading a progress circle, without a document what the fallback
// makes.
class SignaturPdfAnsicht : public QWidget
{
    Q_OBJECT
public:
    SignaturPdfAnsicht(SignaturPdfQuelle quelle, const QString& fassung, std::function<QWidget*(QWidget*)> ohneDokument,
                       QWidget* parent = nullptr);
    ~SignaturPdfAnsicht() override;

    PdfAnsicht* pdf() const { return m_pdf; }
    // Set once the load has ended.
    std::optional<bool> geladen() const { return m_geladen; }

signals:
    void seiteGeaendert(int seite);
    void fertig(bool mitDokument);

private:
    QCoro::Task<> laden();

    SignaturPdfQuelle m_quelle;
    QString m_fassung;
    std::function<QWidget*(QWidget*)> m_ohneDokument;
    QStackedWidget* m_stapel;
    PdfAnsicht* m_pdf;
    std::optional<bool> m_geladen;
};

// A signed request's sealed PDF.
class SigniertesDokumentScreen : public QWidget
{
    Q_OBJECT
public:
    SigniertesDokumentScreen(SignaturPdfQuelle quelle, const QString& titel, QWidget* parent = nullptr);
};

// Reading, drawing and confirming one request with an SMS code, or declining
// it. Pushed as a page; true after a signature or a decline.
class SignaturUnterschreibenScreen : public QWidget
{
    Q_OBJECT
public:
    // Shows vorgang and takes it over.
    SignaturUnterschreibenScreen(SignaturVorgang* vorgang, const QString& titel, QWidget* parent = nullptr);

    SignaturVorgang* vorgang() const { return m_vorgang; }
    int schritt() const;
    int hoechsteSeite() const;
    bool beschaeftigt() const;
    UnterschriftFeld* feld() const { return m_feld; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void aktualisieren();
    void lesenAufbauen();
    void hauptAktion();
    void meldung(const QString& text, bool fehler);
    QString codeFehlerText() const;
    QCoro::Task<> _ablehnen();

    QString m_titelText;
    SignaturVorgang* m_vorgang;
    // The step whose document is built, so that the way back builds it anew.
    bool m_lesenGebaut = false;

    AppBar* m_leiste;
    Fortschrittsbalken* m_fortschritt;
    QStackedWidget* m_schritte;
    QWidget* m_lesenPlatz;
    QVBoxLayout* m_lesenLayout;
    SignaturPdfAnsicht* m_lesen = nullptr;
    QLabel* m_malenHinweis;
    UnterschriftFeld* m_feld;
    Knopf* m_nochmal;
    Knopf* m_zurueck;
    QLabel* m_codeText;
    TextFeld* m_code;
    Knopf* m_erneut;
    QLabel* m_fussHinweis;
    Knopf* m_haupt;
    Fortschrittsring* m_ring;
    Knopf* m_zweit;
};

} // namespace norvana
