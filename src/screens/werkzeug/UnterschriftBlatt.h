#pragma once

#include <QWidget>

class QLabel;

namespace norvana {

class Knopf;
class UnterschriftFeld;

// The sheet on which the member draws the signature for the PDF tool. It
// closes with a PdfStrich (SVG, PNG and the frame's width-to-height ratio)
// when the drawing is taken over, without a result otherwise.
class UnterschriftBlatt : public QWidget
{
    Q_OBJECT
public:
    explicit UnterschriftBlatt(QWidget* parent = nullptr);

    UnterschriftFeld* feld() const { return m_feld; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void aktualisieren();
    void uebernehmen();

    UnterschriftFeld* m_feld;
    QWidget* m_rahmen;
    QLabel* m_titel;
    Knopf* m_nochmal;
    Knopf* m_abbrechen;
    Knopf* m_uebernehmen;
    bool m_laeuft = false;
};

} // namespace norvana
