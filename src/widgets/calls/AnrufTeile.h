#pragma once

#include "services/platform/rtc/MedienStrom.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;

namespace norvana {

class VideoDarsteller;

// Call time as the video screen and the in-chat bar show it: mm:ss under
// one hour, hh:mm:ss from one hour on.
QString anrufDauerText(qint64 sekunden);

// A round button with one Material symbol in its middle.
class Rundknopf : public QAbstractButton
{
    Q_OBJECT
public:
    Rundknopf(const QString& symbol, double durchmesser, double symbolGroesse, QColor fuellung,
              QWidget* parent = nullptr);

    void setSymbol(const QString& symbol);
    QString symbol() const { return m_symbol; }
    void setFuellung(QColor fuellung);
    QColor fuellung() const { return m_fuellung; }
    void setSymbolFarbe(QColor farbe);
    QColor symbolFarbe() const { return m_symbolFarbe; }
    void setMasse(double durchmesser, double symbolGroesse);
    double durchmesser() const { return m_durchmesser; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_symbol;
    double m_durchmesser;
    double m_symbolGroesse;
    QColor m_fuellung;
    QColor m_symbolFarbe = Qt::white;
};

// A round button with its one-line label below.
class BeschrifteterKnopf : public QWidget
{
    Q_OBJECT
public:
    BeschrifteterKnopf(const QString& schluessel, const QString& symbol, double durchmesser, double symbolGroesse,
                       QColor fuellung, double schrift, QWidget* parent = nullptr);

    Rundknopf* knopf() const { return m_knopf; }
    QLabel* beschriftung() const { return m_text; }
    void setText(const QString& text);

private:
    Rundknopf* m_knopf;
    QLabel* m_text;
};

// Shows the renderer's pictures, cover-fitted and, for the own picture, mirrored.
class VideoFlaeche : public QWidget
{
    Q_OBJECT
public:
    explicit VideoFlaeche(bool gespiegelt, QWidget* parent = nullptr);

    void setDarsteller(VideoDarsteller* darsteller);
    VideoDarsteller* darsteller() const;
    bool gespiegelt() const { return m_gespiegelt; }
    void setEckenRadius(double radius) { m_radius = radius; }
    // The part of the picture that fills the widget (cover fit).
    static QRectF ausschnitt(QSizeF bild, QSizeF flaeche);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_gespiegelt;
    double m_radius = 0;
    QPointer<VideoDarsteller> m_darsteller;
    QMetaObject::Connection m_abo;
};

// True when the stream exists and holds a video track.
bool hatVideo(const std::shared_ptr<MedienStrom>& strom);

} // namespace norvana
