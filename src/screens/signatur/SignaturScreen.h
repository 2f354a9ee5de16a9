#pragma once

#include "models/signatur/SignaturAnfrage.h"
#include "utils/FarbRolle.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QWidget>
#include <optional>

class QLabel;
class QStackedWidget;

namespace norvana {

class SignaturAnfragen;
class AppBar;
class Icon;
class Fortschrittsring;
class ZeilenListe;

// How a request shows in the list: colour, icon, subtitle and what a tap does.
struct SignaturDarstellung
{
    enum class Tippen { nichts, unterschreiben, ansehen, wartenErklaeren };
    const char* icon;
    FarbRolle farbe;
    // Both status texts, joined by " · ".
    bool wartet;
    Tippen tippen;
    static SignaturDarstellung fuer(const SignaturAnfrage& a);
};

// The requests as rows, in the server's order.
class SignaturListenModell : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Rolle { anfrageRolle = Qt::UserRole + 1 };
    using QAbstractListModel::QAbstractListModel;
    void setzen(QList<SignaturAnfrage> anfragen);
    const QList<SignaturAnfrage>& anfragen() const { return m_anfragen; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<SignaturAnfrage> m_anfragen;
};

// The member's signature requests. With a wanted id the request opens by
// itself, and the page closes with true once it has been signed or declined;
// schonGelesen: the member has already paged through the document elsewhere.
class SignaturScreen : public QWidget
{
    Q_OBJECT
public:
    // Shows anfragen and takes them over.
    explicit SignaturScreen(SignaturAnfragen* anfragen, QWidget* parent = nullptr);

    SignaturAnfragen* anfragen() const { return m_anfragen; }
    std::optional<qint64> gewuenscht() const;
    bool schonGelesen() const;
    bool laedt() const;
    const SignaturListenModell* modell() const { return m_modell; }
    ZeilenListe* liste() const { return m_liste; }

    // Reloads the list, as pulling it down does.
    QCoro::Task<> _laden();

protected:
    void changeEvent(QEvent* e) override;

private:
    void aktualisieren();
    void tippen(const SignaturAnfrage& a);
    QCoro::Task<> _oeffnen(SignaturAnfrage a, bool gelesen);
    QCoro::Task<> _ansehen(SignaturAnfrage a);
    QCoro::Task<> _wartenErklaeren();

    SignaturAnfragen* m_anfragen;

    AppBar* m_leiste;
    QStackedWidget* m_stapel;
    Fortschrittsring* m_ring;
    QWidget* m_leer;
    QLabel* m_leerText;
    Icon* m_leerIcon;
    ZeilenListe* m_liste;
    SignaturListenModell* m_modell;
};

} // namespace norvana
