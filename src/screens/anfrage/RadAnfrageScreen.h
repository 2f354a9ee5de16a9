#pragma once

#include "screens/anfrage/AnfrageScreen.h"

#include <QCoroTask>
#include <optional>

namespace norvana {

// The radiology request screen: the open question, else where the search stands.
class RadAnfrageScreen : public AnfrageScreen
{
    Q_OBJECT
public:
    // steuerung: a controller of the kind, which the screen takes over.
    explicit RadAnfrageScreen(AnfrageSteuerung* steuerung, QWidget* parent = nullptr);

    // Pushes the screen (a full-screen dialog while a question is open); true
    // when an answer changed the task.
    static QCoro::Task<std::optional<bool>> oeffnen(QWidget* kontext, AnfrageSteuerung* steuerung);
    // Puts the screen and the cards into the task registry.
    static void eintragen();

protected:
    QString _schluessel() const override;
    QList<QWidget*> _inhalt(const QString& schluessel) override;
    QList<QWidget*> _knoepfe(const QString& schluessel) override;
    std::optional<int> _frageNummer(const QString& code) const override;
    QString _frageText(const QString& code) const override;
    QWidget* _kindBand() const override;
    bool _frageOffen() const override;
    void _vorAntwort(const QString& schritt) override;
    bool _nachAntwort(const QString& schritt, const AufgabeEingaben& felder) override;
    void _beantwortet(const QString& schritt, AnfrageSteuerung::Ergebnis e) override;

private:
    QList<QWidget*> _kopf() const;
    QWidget* _karte(const QString& key, const QList<QWidget*>& elemente) const;
    QWidget* _leise(const QString& text, const QString& key) const;
    QWidget* _ueDankBand() const;
    QList<QWidget*> _stand(const QString& schluessel);
    QList<std::pair<QString, QString>> _wannOptionen() const;
    QList<std::pair<QString, QString>> _wofuerOptionen() const;
    // The referral answer shown by the thanks band, from the task or the answer posted.
    void _ueAntwortSetzen(bool veraltet, const std::optional<QString>& gesendet);

    bool m_zeigeZeit = false;
    bool m_zeigeEnde = false;
    bool m_neinBeiF1 = false;
    std::optional<bool> m_ueAntwort;
    // The answer goes to the referral question asked again.
    bool m_nachfrageGesendet = false;
    std::optional<QString> m_gesendeteAntwort;
    QStringList m_wofuer;
    QStringList m_wann;
};

} // namespace norvana
