#pragma once

#include <QWidget>

namespace norvana {

// The association's name with its tagline, in white and three accent colours,
// for the dark title areas of the public screens. No background of its own.
// Stand-in until the header issue builds it.
class NorvanaHeader : public QWidget
{
    Q_OBJECT
public:
    explicit NorvanaHeader(bool mitLeitspruch = true, QWidget* parent = nullptr);
};

} // namespace norvana
