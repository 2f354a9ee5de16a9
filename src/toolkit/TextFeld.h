#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace norvana {

class Animation;
class Icon;

// A Material text field: an outlined, filled box with a label that floats
// into the border when the field has focus or text, a hint, an optional
// leading icon and trailing widget, and a line below for help or an error.
// The field's objectName is also given to its editor, so tests find the
// editor (QLineEdit or QPlainTextEdit) by the key.
class TextFeld : public QWidget
{
    Q_OBJECT
public:
    explicit TextFeld(const QString& label = {}, QWidget* parent = nullptr, bool mehrzeilig = false);
    ~TextFeld() override;

    QString text() const;
    void setText(const QString& text);
    QString label() const { return m_label; }
    void setLabel(const QString& label);
    // Shown inside the field while it is empty and the label has floated.
    void setHinweis(const QString& hinweis);
    void setHilfe(const QString& hilfe);
    // The error line; an empty text removes it (the help shows again).
    void setFehler(const QString& fehler);
    QString fehler() const { return m_fehler; }
    bool hatFehler() const { return !m_fehler.isEmpty(); }
    void setPrefixIcon(const QString& name);
    void setSuffix(QWidget* w);
    // Height of the box of a multi-line field.
    void setBoxHoehe(int px);

    QLineEdit* zeile() const { return m_zeile; }
    QPlainTextEdit* mehrzeilig() const { return m_mehr; }
    QWidget* eingabe() const;
    // The colour the box's border has now (for tests).
    QColor randFarbe() const;
    // The width at which the label, inside the empty field, is shown whole.
    int labelBreite() const;

    // At the width the field has, with room for every line of a wrapped help or error text.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void textChanged(const QString& text);
    void editingFinished();
    void returnPressed();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class TextFeldBox;
    void zustand(bool animiert);
    bool schwebt() const;
    bool fokus() const;
    void raenderSetzen();
    int hoeheBeiBreite(int breite) const;

    QString m_label;
    QString m_hinweis;
    QString m_hilfe;
    QString m_fehler;
    QWidget* m_box;
    QLineEdit* m_zeile = nullptr;
    QPlainTextEdit* m_mehr = nullptr;
    Icon* m_prefix = nullptr;
    QWidget* m_suffix = nullptr;
    QLabel* m_unterzeile;
    double m_schweben = 0; // 0: label inside, 1: in the border
    Animation* m_animation = nullptr;
    int m_randVorn = 16;   // the box's inner margin at the leading edge
    int m_randHinten = 12; // and at the trailing edge
};

} // namespace norvana
