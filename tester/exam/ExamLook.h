#pragma once

#include <QColor>

class QWidget;

// The colours of the examination window: the prompt above the answers (orange while it asks,
// green when as many answers are ticked as are right), a question answered, a question
// marked.
inline const QColor PromptOrange(255, 190, 130);
inline const QColor PromptGreen(192, 220, 192);
inline const QColor MarkRed(255, 128, 128);

// Fills the widget's background with the colour.
void setBackground(QWidget* widget, const QColor& color);
