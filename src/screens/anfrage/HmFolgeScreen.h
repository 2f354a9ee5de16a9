#pragma once

#include "screens/anfrage/AnfrageScreen.h"
#include "widgets/aufgaben/AufgabeFarben.h"

#include <QCoroTask>
#include <optional>

namespace norvana {

class HmRezeptSteuerung;
struct HmFolge;

// The remedy follow-up request: the open question or the prescription upload,
// else where the request stands.
class HmFolgeScreen : public AnfrageScreen
{
    Q_OBJECT
public:
    // steuerung: a controller of the kind, which the screen takes over.
    explicit HmFolgeScreen(AnfrageSteuerung* steuerung, QWidget* parent = nullptr);

    // Pushes the screen (a full-screen dialog while a question is open); true
    // when an answer or an upload changed the task.
    static QCoro::Task<std::optional<bool>> oeffnen(QWidget* kontext, AnfrageSteuerung* steuerung);
    // Puts the screen and the cards into the task registry.
    static void eintragen();

    HmRezeptSteuerung& rezept() const { return *m_rezept; }

protected:
    QString _schluessel() const override;
    QList<QWidget*> _inhalt(const QString& schluessel) override;
    QList<QWidget*> _knoepfe(const QString& schluessel) override;
    std::optional<int> _frageNummer(const QString& code) const override;
    QString _frageText(const QString& code) const override;
    QString _frageNrText(int nummer) const override;
    QWidget* _kindBand() const override;
    bool _frageOffen() const override;
    bool _nachAntwort(const QString& schritt, const AufgabeEingaben& felder) override;

private:
    // The request, or the default one when the task carries none.
    HmFolge _h() const;
    QWidget* _hmAbzeichen(const QString& icon, AufgabeTon farbe, AufgabeTon hintergrund) const;
    QList<QWidget*> _stand();
    QWidget* _gataKnopf();
    void _rezept();
    QList<std::pair<QString, QString>> _wofuerOptionen() const;
    QList<std::pair<QString, QString>> _wannOptionen() const;

    HmRezeptSteuerung* m_rezept;
    QStringList m_wofuer;
    QStringList m_wann;
    bool m_zeigeZeit = false;
    bool m_neinBeiF1 = false;
    bool m_neinBeiF4 = false;
};

} // namespace norvana
