#pragma once

class QWidget;

namespace norvana {

// Cuts a dialog's content and its children to rounded corners, anew at every
// resize: the header and the pages fill to the edges and would square them off.
void dialogEckenRunden(QWidget* dialog, double radius = 16);

} // namespace norvana
