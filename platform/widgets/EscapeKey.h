#pragma once

class QWidget;

// Esc in a window of records, the same wherever the focus is in it. An Esc that no control of
// the window took (a cell being edited takes it first and takes back what was typed there, as
// a data-aware edit does with the value being typed) cancels the records that the window's
// grids and navigator panels hold in edit, each through its shown navigator's Cancel, as that
// grid's own Esc does, and goes no further: the window stays open. With nothing to cancel, an
// Esc in a text of many lines that takes typing (a notepad, a memo) goes no further either, so
// that the text never goes with its window; elsewhere the window gets it and closes as usual.
// Set once per window (a form's base does it for every form).
void cancelEditsOnEscape(QWidget* window);
