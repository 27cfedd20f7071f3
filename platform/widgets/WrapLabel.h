#pragma once

#include <QLabel>

// A label that keeps its text on one line while it has the room and wraps it at its spaces
// where it has not (a narrow form, a high scale factor). A plain QLabel with word wrap prefers
// a narrow box and breaks even a short text that would fit on one line.
class WrapLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WrapLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

private:
    // The text as written, on its own lines and none broken, with the label's margins.
    QSize oneLine() const;
};
