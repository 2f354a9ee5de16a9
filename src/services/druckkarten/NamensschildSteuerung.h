#pragma once

#include "utils/druckkarten/NamensschildFunktion.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

namespace norvana {

// The name-badge tab's state: the profile as badge data, the two symbol
// switches (kept on the device) and the one download that may run.
struct NamensschildZustand
{
    bool laden = true;
    bool beschaeftigt = false;
    bool rollstuhl = false;
    bool gehoerlos = false;
    std::optional<NamensschildDaten> daten;
};

class NamensschildSteuerung : public QObject
{
    Q_OBJECT
public:
    explicit NamensschildSteuerung(QString mitgliedernummer, QObject* parent = nullptr);

    const NamensschildZustand& zustand() const { return m_zustand; }

    // A failed profile leaves the badge empty and says nothing.
    QCoro::Task<> laden();
    void setRollstuhl(bool an);
    void setGehoerlos(bool an);
    // Makes today's badge and stores it in the downloads folder; does nothing
    // while one runs or before the data are there.
    QCoro::Task<> herunterladen();

signals:
    void geaendert();
    void gespeichert(const QString& pfad);
    void fehlgeschlagen(const QString& text);

private:
    QString m_mitgliedernummer;
    NamensschildZustand m_zustand;
};

} // namespace norvana
