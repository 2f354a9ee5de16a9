#pragma once

#include "utils/Zahlcode.h"

#include <QByteArray>
#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

namespace norvana {

class Fortschrittsring;
class Knopf;

// The white box with the payment QR code: 180 px of code inside a 12-px border.
class ZahlcodeBild : public QWidget
{
    Q_OBJECT
public:
    explicit ZahlcodeBild(const QString& inhalt, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QrMatrix> m_matrix;
};

// Shows the payment QR code and saves it as a picture for a banking app.
class ZahlcodeKarte : public QWidget
{
    Q_OBJECT
public:
    using Speichern = std::function<QCoro::Task<std::optional<QString>>(QString dateiname, QByteArray png)>;
    ZahlcodeKarte(QString inhalt, QString dateiname, Speichern speichern, QWidget* parent = nullptr);

    // The white box at a pixel ratio of 4 as PNG; empty when it is not on screen.
    QByteArray _alsPng() const;
    QCoro::Task<> _speichern();

    bool speichert() const { return m_speichert; }

private:
    void speichertZeigen(bool speichert);

    QString m_dateiname;
    Speichern m_speichern;
    ZahlcodeBild* m_bild;
    Knopf* m_knopf;
    Fortschrittsring* m_ring;
    bool m_speichert = false;
};

} // namespace norvana
