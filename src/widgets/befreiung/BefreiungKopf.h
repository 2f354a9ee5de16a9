#pragma once

#include <QString>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace norvana {

// A round white button of the exemption header, on a translucent white.
class BefreiungKopfKnopf : public QToolButton
{
    Q_OBJECT
public:
    BefreiungKopfKnopf(const QString& icon, const QString& tooltip, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {40, 40}; }
    QSize minimumSizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icon;
};

// The header of the exemption screen: a card in a pink (or green) gradient with
// the back arrow, a small label, the close button, the progress of the form
// steps and the title, all in white.
class BefreiungKopf : public QWidget
{
    Q_OBJECT
public:
    struct Daten
    {
        QString oben;
        QString titel;
        QString schliessenText;
        std::function<void()> onSchliessen;
        std::optional<int> nummer;
        bool gruen = false;
        QString zurueckText;
        // None: no back arrow.
        std::function<void()> onZurueck;
    };

    explicit BefreiungKopf(Daten daten, QWidget* parent = nullptr);

    bool gruen() const { return m_d.gruen; }
    std::optional<int> nummer() const { return m_d.nummer; }
    // The segments of the progress bar that are bright.
    int helleSegmente() const { return m_d.nummer.value_or(0); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Daten m_d;
};

// The bar of six segments under the header's label.
class BefreiungBalken : public QWidget
{
    Q_OBJECT
public:
    explicit BefreiungBalken(int nummer, QWidget* parent = nullptr);
    int nummer() const { return m_nummer; }
    QSize sizeHint() const override { return {200, 6}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_nummer;
};

} // namespace norvana
