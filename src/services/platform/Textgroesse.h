#pragma once

#include <QObject>
#include <memory>
#include <optional>

namespace norvana {

// The member's own text size as the system publishes it (1.0 = 100 %): the
// desktop's text-scaling factor on Linux, "make text bigger" on Windows.
class Textgroesse : public QObject
{
    Q_OBJECT
public:
    ~Textgroesse() override = default;

    // The last value the system gave; 1.0 until it has answered.
    double faktor() const { return m_faktor; }
    // true once the system has given a value.
    bool bekannt() const { return m_bekannt; }
    // Reads the current value and follows its changes; later calls do nothing.
    virtual void beobachten() = 0;

    static std::unique_ptr<Textgroesse> standard();

    // A value from the system as a factor, or nullopt when it is none
    // (not a number, zero or negative, or far outside any setting).
    static std::optional<double> pruefen(double wert);

signals:
    void geaendert(double faktor);

protected:
    // Takes a value from the system; reports it when it differs.
    void melden(double wert);

private:
    double m_faktor = 1.0;
    bool m_bekannt = false;
};

} // namespace norvana
