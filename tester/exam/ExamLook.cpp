/*
 * Gives a widget a solid background of one colour through its palette.
 */
#include "ExamLook.h"

#include <QWidget>

void setBackground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}
