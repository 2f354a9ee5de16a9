#pragma once

#include <QAbstractButton>
#include <QCoroTask>
#include <QWidget>

namespace norvana {

// What the member wants to work on.
enum class FotoWahl { ordner, foto };

// Asks for a folder or one photo, lets the member pick it and opens the
// folder screen or the editor; returns when that page has closed. Takes the
// catalogue, the navigator and the snack-bar host from kontext before the first wait.
QCoro::Task<> fotoBearbeitenStarten(QWidget* kontext);

// The choice between a folder and one photo; closes with its FotoWahl.
class FotoBearbeitenAuswahl : public QWidget
{
    Q_OBJECT
public:
    explicit FotoBearbeitenAuswahl(QWidget* parent = nullptr);
};

// One choice: an icon, a title and a line under it; the whole surface is the tap target.
class WahlKnopf : public QAbstractButton
{
    Q_OBJECT
public:
    WahlKnopf(const QString& icon, const QString& titel, const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icon;
    QString m_text;
};

} // namespace norvana
