#pragma once

#include "utils/FarbRolle.h"

#include <QString>
#include <QWidget>
#include <optional>

namespace norvana {

// A pill with fully rounded ends: icon (14) and bold text (12) in the
// foreground colour on the background colour; the text is cut with an
// ellipsis when the width left is short.
class TerminPille : public QWidget
{
    Q_OBJECT
public:
    TerminPille(QString text, QString icon, FarbRolle vorder, FarbRolle hinter, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    QString icon() const { return m_icon; }
    QColor vorder() const { return m_vorder.farbe(); }
    QColor hinter() const { return m_hinter.farbe(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    QFont schrift() const;

    QString m_text;
    QString m_icon;
    FarbRolle m_vorder;
    FarbRolle m_hinter;
};

// The member's reply to an appointment as a pill; none and unknown words show
// as pending.
class TerminStatusPille : public TerminPille
{
    Q_OBJECT
public:
    explicit TerminStatusPille(const std::optional<QString>& response, QWidget* parent = nullptr);
};

} // namespace norvana
