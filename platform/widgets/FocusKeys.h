#pragma once

class QWidget;

// Ctrl+Tab and Ctrl+Shift+Tab that no control of the window took move the focus to the next
// or previous control, as Tab and Shift+Tab do: the way out of any control, also of one that
// keeps Tab to itself. Set once per window (a form's base does it for every form).
void passCtrlTabOn(QWidget* window);
