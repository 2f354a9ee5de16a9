#pragma once

#include "models/datenpruefung/DatenPruefung.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QStackedLayout;
class QStandardItemModel;

namespace norvana {

class ZeilenListe;

// A long option list with search: a bordered box 300 high holding a spinner
// while the options load, a message when nothing is shown, or the rows
// (painted as they scroll into view). Frequent options stand first and are
// followed by a divider while no search is typed.
class DatenPruefungListe final : public QWidget
{
    Q_OBJECT
public:
    DatenPruefungListe(QList<DatenPruefungWahl> quelle, QString leerText, bool laedt, QWidget* parent = nullptr);

    void setSuche(const QString& suche);
    void setZustand(std::optional<QString> wahl, bool aktiv);
    void setLaedt(bool laedt);

    ZeilenListe* liste() const { return m_liste; }
    // The rows shown now, as option values, and the row followed by the divider (-1: none).
    QStringList gezeigt() const;
    int trennerNach() const { return m_trenner; }

    // The shown options and the divider for a folded search (empty: all).
    static QList<DatenPruefungWahl> filtern(const QList<DatenPruefungWahl>& quelle, const QString& gefaltet,
                                            int* trenner);

signals:
    void gewaehlt(const QString& wert);

private:
    void fuellen();

    QList<DatenPruefungWahl> m_quelle;
    QList<DatenPruefungWahl> m_gezeigt;
    QString m_suche;
    std::optional<QString> m_wahl;
    bool m_laedt;
    int m_trenner = -1;
    QStackedLayout* m_stapel;
    QLabel* m_leer;
    ZeilenListe* m_liste;
    QStandardItemModel* m_modell;
};

} // namespace norvana
