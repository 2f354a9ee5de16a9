#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QLabel;

namespace norvana {

class Fortschrittsring;
class Knopf;
class VisitenkarteSeite;
class VisitenkarteSteuerung;

// The business-card tab of the profile dialog: the card's preview (front or
// back), the card language from 27 flags, copying the contact lines and the
// download of a ten-card sheet as a front and a back page.
class VisitenkarteReiter : public QWidget
{
    Q_OBJECT
public:
    // Shows steuerung's card and takes it over.
    explicit VisitenkarteReiter(VisitenkarteSteuerung* steuerung, QWidget* parent = nullptr);

    VisitenkarteSteuerung* steuerung() const { return m_steuerung; }
    VisitenkarteSeite* vorne() const { return m_vorne; }
    VisitenkarteSeite* hinten() const { return m_hinten; }
    // The flag button of a card language.
    QAbstractButton* flagge(const QString& code) const;

    // The download button's action; awaitable for tests.
    QCoro::Task<> herunterladen();

protected:
    void changeEvent(QEvent* e) override;

private:
    void aktualisieren();
    void retranslate();
    void umdrehen();

    VisitenkarteSteuerung* m_steuerung;
    QWidget* m_vorschau;
    VisitenkarteSeite* m_vorne;
    VisitenkarteSeite* m_hinten;
    Knopf* m_umdrehen;
    Knopf* m_kopieren;
    Knopf* m_herunterladen;
    Fortschrittsring* m_knopfRing;
    QLabel* m_sprachZeile;
    QLabel* m_sprachHinweis;
    QLabel* m_zeichenHinweis;
    QLabel* m_hinweis;
    QList<QAbstractButton*> m_flaggen;
};

} // namespace norvana
