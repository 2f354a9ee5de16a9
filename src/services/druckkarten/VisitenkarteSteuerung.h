#pragma once

#include "utils/druckkarten/VisitenkarteDaten.h"
#include "utils/druckkarten/VisitenkartePdf.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace norvana {

class ApiService;

// The business-card tab's state. Flip side and card language live as long as
// the tab: reopening the dialog starts with the front and German.
struct VisitenkarteZustand
{
    bool laden = true;
    bool vorne = true;
    bool beschaeftigt = false;
    QString sprache;
    QString vornamen;
    QString nachname;
    QStringList sprachen;
    bool rollstuhl = false;
    bool gehoerlos = false;
};

class VisitenkarteSteuerung : public QObject
{
    Q_OBJECT
public:
    // Stores one page; gives the path written, none when nothing was written.
    using Ablage = std::function<QCoro::Task<std::optional<QString>>(QByteArray bytes, QString name)>;

    VisitenkarteSteuerung(QString mitgliedernummer, ApiService& api, QString sprache, QObject* parent = nullptr);

    const VisitenkarteZustand& zustand() const { return m_zustand; }
    const QString& mitgliedernummer() const { return m_mitgliedernummer; }

    // Once per tab; a failed profile leaves the card without names and says nothing.
    QCoro::Task<> laden();
    void umdrehen();
    void setSprache(const QString& code);

    // The card as it shows and prints now.
    VisitenkarteDaten daten() const;
    VisitenkarteDaten daten(const QString& sprache) const;
    // Plain contact lines for the clipboard (not the vCard).
    QString kopierText() const;
    void kopieren();

    // Ten fresh codes, then the front page stored, then the back page.
    // Does nothing while loading or while a download runs.
    QCoro::Task<> herunterladen(VkBogenTexte texte);
    // "visitenkarte_<number>_<language>_<side>.pdf"
    QString dateiname(bool rueckseite) const;
    QString dateiname(bool rueckseite, const QString& sprache) const;

    // The downloads folder by default; tests put a failing disk in.
    void setAblage(Ablage ablage) { m_ablage = std::move(ablage); }

    // The 27 flag buttons: de ro ru uk en tr first, the rest by their own names.
    static QStringList sprachwahl();

signals:
    void geaendert();
    void kopiert();
    // zuViele: the server refused more sheets today.
    void codesFehlgeschlagen(bool zuViele);
    void gespeichert(const QStringList& pfade);
    void fehlgeschlagen(const QString& text);

private:
    QString m_mitgliedernummer;
    ApiService& m_api;
    VisitenkarteZustand m_zustand;
    Ablage m_ablage;
    bool m_geladen = false;
};

} // namespace norvana
