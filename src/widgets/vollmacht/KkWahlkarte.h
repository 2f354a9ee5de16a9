#pragma once

#include <QAbstractButton>

class QLabel;

namespace norvana {

class Icon;

// A choice card of the power-of-attorney wizard: a radio icon, a title and an
// optional subtitle. The whole card is one tap target, announced as a button
// with its selected state; the state comes from the wizard, a tap only reports.
class KkWahlkarte : public QAbstractButton
{
    Q_OBJECT
public:
    KkWahlkarte(const QString& titel, const QString& untertitel, QWidget* parent = nullptr);

    void setGewaehlt(bool ja);
    bool gewaehlt() const { return isChecked(); }
    void setTexte(const QString& titel, const QString& untertitel);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    // The wizard decides what is selected.
    void nextCheckState() override {}

private:
    Icon* m_icon;
    QLabel* m_titel;
    QLabel* m_untertitel;
};

} // namespace norvana
