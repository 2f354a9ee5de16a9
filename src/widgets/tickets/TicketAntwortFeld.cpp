#include "widgets/tickets/TicketAntwortFeld.h"

#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace norvana {

TicketAntwortFeld::TicketAntwortFeld(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, &TicketAntwortFeld::begrenzen);
    connect(document(), &QTextDocument::blockCountChanged, this, &TicketAntwortFeld::hoeheAnpassen);
    connect(this, &QPlainTextEdit::textChanged, this, &TicketAntwortFeld::hoeheAnpassen);
    hoeheAnpassen();
}

void TicketAntwortFeld::showEvent(QShowEvent* e)
{
    QPlainTextEdit::showEvent(e);
    hoeheAnpassen();
}

void TicketAntwortFeld::resizeEvent(QResizeEvent* e)
{
    QPlainTextEdit::resizeEvent(e);
    // Wrapping changes with the width.
    if (e->oldSize().width() != e->size().width())
        hoeheAnpassen();
}

QSize TicketAntwortFeld::sizeHint() const
{
    return {240, height()};
}

void TicketAntwortFeld::begrenzen()
{
    const QString text = toPlainText();
    if (text.size() <= kGrenze)
        return;
    // Typed or pasted beyond the limit: keep the first kGrenze characters.
    QSignalBlocker still(this);
    setPlainText(text.left(kGrenze));
    QTextCursor c = textCursor();
    c.movePosition(QTextCursor::End);
    setTextCursor(c);
}

void TicketAntwortFeld::hoeheAnpassen()
{
    int zeilen = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        zeilen += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
    // The frame, padding and margins around the text, as the style gives them.
    const int rand = std::max(0, height() - viewport()->height());
    const int hoehe = std::max(1, zeilen) * fontMetrics().lineSpacing() + 2 * int(document()->documentMargin()) + rand;
    if (hoehe != height())
        setFixedHeight(hoehe);
}

} // namespace norvana
