#include "WrapLabel.h"

WrapLabel::WrapLabel(QWidget* parent) : QLabel(parent)
{
    setWordWrap(true);
}

QSize WrapLabel::oneLine() const
{
    const QSize text = fontMetrics().size(Qt::TextExpandTabs, this->text());
    const QMargins frame = contentsMargins();
    const int margins = 2 * margin() + qMax(indent(), 0);
    // One pixel more: the text's width is rounded, and a box exactly that wide may break it.
    return QSize(text.width() + frame.left() + frame.right() + margins + 1,
                 text.height() + frame.top() + frame.bottom() + 2 * margin());
}

QSize WrapLabel::sizeHint() const
{
    return oneLine();
}

int WrapLabel::heightForWidth(int width) const
{
    const QSize line = oneLine();
    return width >= line.width() ? line.height() : QLabel::heightForWidth(width);
}
