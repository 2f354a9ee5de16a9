#pragma once

#include <QWidget>

namespace norvana {

// A plain page with a back arrow and one line of text, for screens whose
// feature is not built yet.
class PlatzhalterSeite : public QWidget
{
    Q_OBJECT
public:
    PlatzhalterSeite(const QString& titel, const QString& text, bool zurueck, QWidget* parent = nullptr);

signals:
    void zurueckGedrueckt();
};

} // namespace norvana
