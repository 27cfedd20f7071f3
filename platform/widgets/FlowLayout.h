#pragma once

#include <QLayout>
#include <QList>

// A row of controls that wraps: its items stand left to right at their preferred sizes and go
// on in a further line where the width runs out, each line as high as its highest item with
// the items centred in it. A row of buttons and counts keeps one line on a wide window and
// takes two on one made narrow to fit a small screen, where a plain row would squeeze its
// controls into each other. A label and its value that must stay together go in as one
// item, a box layout of their own.
//
// In a .ui file it is a layout of its own class, its header named in the file's includes:
//     <layout class="FlowLayout" name="pCounts"> ... </layout>
//     <includes><include location="local">FlowLayout.h</include></includes>
class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    void addLayout(QLayout* layout);
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // The space between two items (the layout's spacing, else the style's).
    int gap() const;
    // Lays the items out in rect, or only measures with place off; returns the height used,
    // margins included.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
};
