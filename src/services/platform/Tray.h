#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace norvana {

// One entry of the tray's context menu; an entry with an empty key is a separator.
struct TrayEintrag {
    QString key;
    QString label;
    bool aktiv = true;

    static TrayEintrag trenner() { return {}; }
    bool istTrenner() const { return key.isEmpty(); }
};

// The system-tray icon with its context menu. The implementation lives with
// the widgets; its standard() is defined there.
class Tray : public QObject
{
    Q_OBJECT
public:
    ~Tray() override = default;

    // Each throws Fehler when the system cannot show it.
    virtual void setIcon(const QString& dateipfad) = 0;
    virtual void setTooltip(const QString& text) = 0;
    virtual void setKontextmenue(const QList<TrayEintrag>& eintraege) = 0;
    virtual void kontextmenueZeigen() = 0;

    static std::unique_ptr<Tray> standard();

signals:
    // The listener: icon clicks (pressed / released) and menu clicks by key.
    void symbolGedrueckt(Qt::MouseButton taste);
    void symbolLosgelassen(Qt::MouseButton taste);
    void eintragGeklickt(const QString& key);
};

} // namespace norvana
