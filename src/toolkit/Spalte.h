#pragma once

class QVBoxLayout;
class QWidget;

namespace norvana {

// A column of at most that width, centred in the owner with equal stretch on
// both sides; the returned layout fills the column with the given side margin.
QVBoxLayout* mittigeSpalte(QWidget* traeger, QWidget*& spalte, int breite, int seitenrand);

} // namespace norvana
