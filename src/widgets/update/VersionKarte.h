#pragma once

#include "models/Versionsverlauf.h"
#include "utils/FarbRolle.h"

#include <QWidget>

class QVBoxLayout;

namespace norvana {

class Icon;

// One version of the history as a collapsible card (collapsed at first):
// "v{version}", the build number, the title and the release date; opened,
// its change groups. The newest version is marked as the latest.
class VersionKarte : public QWidget
{
    Q_OBJECT
public:
    using Gruppe = Version::Gruppe;
    using Eintrag = Version;

    VersionKarte(Eintrag eintrag, bool neueste, QWidget* parent = nullptr);

    bool offen() const { return m_offen; }
    void setOffen(bool offen);
    bool neueste() const { return m_neueste; }

    // Icon name and colour of a change group's heading (case-sensitive).
    static QString kategorieIcon(const QString& kategorie);
    static FarbRolle kategorieFarbe(const QString& kategorie);

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void gruppenBauen();

    Eintrag m_eintrag;
    bool m_neueste;
    bool m_offen = false;
    QWidget* m_kopf;
    Icon* m_pfeil;
    QWidget* m_koerper;
    QVBoxLayout* m_gruppen;
    bool m_gebaut = false;
};

} // namespace norvana
