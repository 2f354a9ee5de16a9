#pragma once

#include <QWidget>

class QPainter;
class QSvgRenderer;

namespace norvana {

// A language's flag: the picture scaled to cover a circle and clipped to it,
// with a faint dark outline. Its accessible name is the language's own name.
class SprachFlagge : public QWidget
{
    Q_OBJECT
public:
    SprachFlagge(const QString& code, int durchmesser, QWidget* parent = nullptr);

    QString code() const { return m_code; }
    bool geladen() const;

    QSize sizeHint() const override { return {m_durchmesser, m_durchmesser}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Paints the flag of code into the square box (what the widget shows), for painted lists.
    static void malen(QPainter& p, const QRectF& box, const QString& code);
    // Reads the pictures of these flags, in this order, on a pool thread: a list shown soon
    // then finds them read. Returns at once; a flag not read yet is read by whoever asks first.
    static void vorbereiten(const QStringList& codes);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_code;
    int m_durchmesser;
    QSvgRenderer* m_bild;
};

} // namespace norvana
