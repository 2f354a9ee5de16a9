#pragma once

#include "models/Versionsverlauf.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace norvana {

class Knopf;

// The version history from the server, one collapsible card per version,
// on a dark panel in every theme. Loads when opened and again on "retry".
class ChangelogDialog : public QWidget
{
    Q_OBJECT
public:
    // Where the history comes from; by default versionsverlaufVomServer.
    using Laden = std::function<QCoro::Task<Versionsverlauf>()>;

    explicit ChangelogDialog(Laden laden = {}, QWidget* parent = nullptr);

    // Opens it as a dialog on kontext's navigator.
    static ChangelogDialog* zeigen(QWidget* kontext, Laden laden = {});

    // An ISO-8601 date or date-time as day.month.year without leading zeros;
    // any other text unchanged.
    static QString _formatDate(const QString& text);

    bool laedt() const { return m_laedt; }
    std::optional<QString> fehlerText() const { return m_fehler; }
    int versionen() const { return int(m_versionen.size()); }

    QSize sizeHint() const override;
    // Its size comes from the window, not from its content.
    bool hasHeightForWidth() const override { return false; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QCoro::Task<> _loadChangelog();
    void retranslate();
    void aktualisieren();
    void listeBauen();

    Laden m_laden;
    bool m_laedt = true;
    std::optional<QString> m_fehler;
    std::vector<Version> m_versionen;
    std::optional<QString> m_lastUpdated;
    bool m_neuesteGelesen = false;
    bool m_listeGebaut = false;

    QLabel* m_titel;
    QLabel* m_stand;
    QStackedWidget* m_koerper;
    QWidget* m_ladeSeite;
    QWidget* m_fehlerSeite;
    QLabel* m_fehlerLabel;
    Knopf* m_erneut;
    QLabel* m_leer;
    QWidget* m_listenSeite;
    QVBoxLayout* m_liste;
};

} // namespace norvana
