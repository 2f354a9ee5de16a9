#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

// Own namespace: the task screens' link-style button is called AufgabeLink too.
namespace norvana::aufgaben {

// The task a link names.
struct AufgabeLinkZiel
{
    std::optional<qint64> id;
    // None for the task endpoint's tasks, else "ergo_praxis", "radiologie_termin" or "hm_folge".
    std::optional<QString> typ;

    // "AufgabeLinkZiel(hm_folge, 12)", "AufgabeLinkZiel(aufgabe, null)".
    QString text() const;
    bool operator==(const AufgabeLinkZiel&) const = default;
};

// The one pending task link of the process (in Dienste): the link hub puts
// every incoming link here, the dashboard takes the target once it is shown.
// A newer link replaces an older target that was not taken yet.
class AufgabeLink : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<AufgabeLink> standard();
    AufgabeLink() = default;

    std::optional<AufgabeLinkZiel> ziel() const { return m_ziel; }
    // Keeps the link's target, when it names one.
    void aufnehmen(const QUrl& uri);
    // The pending target; none is pending afterwards.
    std::optional<AufgabeLinkZiel> abholen();

    static std::optional<AufgabeLinkZiel> lesen(const QUrl& uri);
    // The association's host of the https link forms (a build setting).
    static QString host();

signals:
    // After every change, a take included; a listener that finds no target does nothing.
    void zielGeaendert();

private:
    void setzen(std::optional<AufgabeLinkZiel> ziel);

    std::optional<AufgabeLinkZiel> m_ziel;
};

} // namespace norvana::aufgaben
