#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace norvana {

// A multi-line field in white on a translucent white box, for the dark
// gradient pages: between minZeilen and maxZeilen lines tall, growing with
// its text and scrolling beyond the most. The editor carries the objectName
// given to the field, so tests find it by the key.
class BeschreibungsFeld : public QWidget
{
    Q_OBJECT
public:
    BeschreibungsFeld(int minZeilen, int maxZeilen, QWidget* parent = nullptr);

    QPlainTextEdit* editor() const { return m_editor; }
    QString text() const;
    void setHinweis(const QString& hinweis);
    // Lines the editor shows now (without scrolling).
    int sichtbareZeilen() const { return m_zeilen; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;

signals:
    void textChanged();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void hoeheAnpassen();
    void weissHalten();
    // Lines the text takes in an editor this wide, at most grenze.
    int zeilenDesTextes(int editorBreite, int grenze) const;
    int editorHoehe(int editorBreite) const;

    QPlainTextEdit* m_editor;
    int m_min;
    int m_max;
    int m_zeilen = 0;
};

} // namespace norvana
