#pragma once

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace norvana {

class Fortschrittsring;
class Knopf;
class NamensschildSteuerung;
class NamensschildVorschau;
class Schalter;

// The name-badge tab of the profile dialog: preview of today's badge, the
// two symbol switches, the season line and the download.
class NamensschildReiter : public QWidget
{
    Q_OBJECT
public:
    explicit NamensschildReiter(const QString& mitgliedernummer, QWidget* parent = nullptr);

    NamensschildSteuerung* steuerung() const { return m_steuerung; }
    NamensschildVorschau* vorschau() const { return m_vorschau; }
    // The season line as shown (worked out from the clock at each update).
    QString saisonZeile() const;

    // The button's action; awaitable for tests.
    QCoro::Task<> herunterladen();

protected:
    void changeEvent(QEvent* e) override;

private:
    void aktualisieren();
    void retranslate();

    NamensschildSteuerung* m_steuerung;
    QStackedWidget* m_seiten;
    NamensschildVorschau* m_vorschau;
    QLabel* m_zeichenTitel;
    QLabel* m_zeichenText;
    QLabel* m_rollstuhlTitel;
    QLabel* m_gehoerlosTitel;
    Schalter* m_rollstuhl;
    Schalter* m_gehoerlos;
    Knopf* m_knopf;
    Fortschrittsring* m_knopfRing;
    QLabel* m_saison;
    QLabel* m_hinweis;
};

} // namespace norvana
