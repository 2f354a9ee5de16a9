#pragma once

#include "utils/fotoeditor/FotoBearbeitung.h"

#include <QList>
#include <QObject>

namespace norvana {

// The edit history: snapshots of the edits with a pointer to the one shown.
// It starts with the unedited photo (or a given snapshot) at pointer 0; a step after an undo
// drops the steps that could have been redone.
class FotoVerlauf : public QObject
{
    Q_OBJECT
public:
    // At most this many steps; a further step drops the oldest.
    static constexpr int maxSchritte = 1000;

    explicit FotoVerlauf(QObject* parent = nullptr);
    // A history that starts from that snapshot (a tool's own steps).
    explicit FotoVerlauf(const FotoBearbeitung& start, QObject* parent = nullptr);

    const FotoBearbeitung& aktuell() const { return m_eintraege[m_zeiger]; }
    int zeiger() const { return int(m_zeiger); }
    int anzahl() const { return int(m_eintraege.size()); }
    bool kannRueckgaengig() const { return m_zeiger >= 1; }
    bool kannWiederholen() const { return m_zeiger < m_eintraege.size() - 1; }

    // A new step; one equal to the shown snapshot is no step.
    void hinzufuegen(const FotoBearbeitung& b);
    void rueckgaengig();
    void wiederholen();

signals:
    void geaendert();

private:
    QList<FotoBearbeitung> m_eintraege;
    qsizetype m_zeiger = 0;
};

} // namespace norvana
