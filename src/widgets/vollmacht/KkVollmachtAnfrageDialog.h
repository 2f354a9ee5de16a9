#pragma once

#include "models/vollmacht/KkVollmachtAnfrage.h"
#include "services/vollmacht/KkVollmachtDienst.h"

#include <QCoroTask>
#include <QWidget>

class QLabel;

namespace norvana {

class Knopf;
class NachfrageRahmen;

// The member's choice in the start dialog.
enum class KkStartWahl { jetzt, spaeter, ablehnen };

// The dashboard's question about the board's open power-of-attorney request:
// go through it now, later, or decline. Keys "kkva-start-dialog",
// "kkva-dialog-weiter", "kkva-jetzt", "kkva-spaeter", "kkva-start-ablehnen".
class KkVollmachtAnfrageDialog : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBreite = 460;

    explicit KkVollmachtAnfrageDialog(KkVollmachtAnfrage anfrage, QWidget* parent = nullptr);

    // Fetches the open request and, when the member still has to act on it,
    // asks until a choice ends the step: "Jetzt durchgehen" opens the wizard
    // and ends at once; a refusal that the member cancels asks again (with the
    // same request, no new fetch). Never fails.
    static QCoro::Task<> zeigenFallsNoetig(QWidget* kontext, KkVollmachtDienst dienst);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;

private:
    void texteSetzen();

    KkVollmachtAnfrage m_a;
    NachfrageRahmen* m_rahmen;
    QLabel* m_titel;
    QLabel* m_text;
    QLabel* m_selbst;
    QLabel* m_weiter;
    Knopf* m_jetzt;
    Knopf* m_spaeter;
    Knopf* m_ablehnen;
};

} // namespace norvana
