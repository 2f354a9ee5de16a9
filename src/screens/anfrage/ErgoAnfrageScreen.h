#pragma once

#include "screens/anfrage/AnfrageScreen.h"

#include <QCoroTask>
#include <optional>

namespace norvana {

// The ergotherapy request screen: the open question, else where the search stands.
class ErgoAnfrageScreen : public AnfrageScreen
{
    Q_OBJECT
public:
    // steuerung: a controller of the kind, which the screen takes over.
    explicit ErgoAnfrageScreen(AnfrageSteuerung* steuerung, QWidget* parent = nullptr);

    // Pushes the screen (a full-screen dialog while a question is open); true
    // when an answer changed the task.
    static QCoro::Task<std::optional<bool>> oeffnen(QWidget* kontext, AnfrageSteuerung* steuerung);
    // Puts the screen and the cards into the task registry.
    static void eintragen();

    // Asks before revoking the consent to send the prescription copy.
    QCoro::Task<> _voKopieWiderrufen();

protected:
    QString _schluessel() const override;
    QList<QWidget*> _inhalt(const QString& schluessel) override;
    QList<QWidget*> _knoepfe(const QString& schluessel) override;
    std::optional<int> _frageNummer(const QString& code) const override;
    QString _frageText(const QString& code) const override;
    QWidget* _kindBand() const override;
    bool _frageOffen() const override;
    bool _nachAntwort(const QString& schritt, const AufgabeEingaben& felder) override;
    void _beantwortet(const QString& schritt, AnfrageSteuerung::Ergebnis e) override;

private:
    QList<QWidget*> _stand(const QString& schluessel);
    QList<QWidget*> _terminInhalt(const QString& schluessel);
    QList<std::pair<QString, QString>> _wannOptionen() const;
    QList<std::pair<QString, QString>> _wofuerOptionen() const;
    QStringList _wofuerErklaerungen() const;
    QWidget* _karte(const QString& key, const QList<QWidget*>& elemente) const;
    QWidget* _hinweis(const QString& text, const QString& key) const;
    // A new appointment question by a reload starts with empty boxes.
    void _vorNeuLaden(const MitgliedAufgabe& neu);
    QStringList& _tWann();
    QStringList& _tWofuer();

    bool m_zeigeZeit = false;
    bool m_zeigeEnde = false;
    bool m_neinBeiF1 = false;
    bool m_zeigeTDank = false;
    bool m_zeigeTEnde = false;
    QStringList m_wofuer;
    QStringList m_wann;
    std::optional<QStringList> m_tWann;
    std::optional<QStringList> m_tWofuer;
};

} // namespace norvana
