#pragma once

#include <QPlainTextEdit>

namespace norvana {

// The reply field: grows with its text, holds at most kGrenze characters
// and never sends on Enter (a line break, as in any multi-line field).
class TicketAntwortFeld : public QPlainTextEdit
{
    Q_OBJECT
public:
    static constexpr int kGrenze = 500;
    explicit TicketAntwortFeld(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void begrenzen();
    void hoeheAnpassen();
};

} // namespace norvana
