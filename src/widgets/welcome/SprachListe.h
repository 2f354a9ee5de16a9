#pragma once

#include "toolkit/ZeilenListe.h"

#include <QStringList>

namespace norvana {

class SprachListenModell;

// The languages as painted rows (flag, own name, a check on the current one,
// the code), keyed "sprache-<code>". One list instead of a set of widgets per
// language; it is as tall as its rows, the page around it scrolls.
class SprachListe : public ZeilenListe
{
    Q_OBJECT
public:
    explicit SprachListe(QWidget* parent = nullptr);

    // Shows these codes in this order; markiert is drawn bold and checked (empty: none).
    void zeigen(const QStringList& codes, const QString& markiert);
    QStringList codes() const;
    QString markiert() const;

signals:
    void sprachGewaehlt(const QString& code);

private:
    SprachListenModell* m_modell;
};

} // namespace norvana
