#pragma once

#include <QHBoxLayout>

namespace norvana {

// A row that stands left to right in every layout direction, for what reads the
// same in every language (the member number's letter before its digits); the
// widgets in it keep their own direction.
class LinksNachRechtsZeile : public QHBoxLayout
{
public:
    using QHBoxLayout::QHBoxLayout;
    void setGeometry(const QRect& flaeche) override;
};

} // namespace norvana
