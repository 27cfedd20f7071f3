#pragma once

#include <QHeaderView>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableView>

class DBGrid;

// The parts of a DBGrid's table: the view itself, the title row (several sort marks), the
// indicator column (current row mark, row check boxes) and the cell painter and editors.

class DBGridView : public QTableView
{
    Q_OBJECT

public:
    explicit DBGridView(DBGrid* grid);

    // Rectangles of the cell buttons of a cell, in their order from left to right, the last
    // at the cell's right edge.
    static QList<QRect> buttonRects(const QRect& cell, int count);
    static constexpr int ButtonWidth = 18;

    // Ends an open cell editor, storing its value first when commit is set.
    void finishEditing(bool commit);
    // Lays the headers and the viewport out again (the indicator column changed its width).
    void relayout() { updateGeometries(); }
    // Gives the focus to the next (or previous) control after the grid, as Tab does.
    void leave(bool forward) { focusNextPrevChild(forward); }
    void keyboardSearch(const QString& search) override;
    // A grid gives way before the controls around it: at its smallest it shows its titles and
    // one row (a form made smaller to fit a small screen).
    QSize minimumSizeHint() const override;

protected slots:
    // A delegate's call for an editor this view has already closed is let go: Enter stores a
    // cell only once the event loop runs again, and a key that came first (Down, Tab, a click
    // elsewhere) has stored and closed it by then.
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

protected:
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The column and button under a viewport point; false when there is none.
    bool buttonAt(const QPoint& pos, QModelIndex& index, int& button) const;
    // Paints a row again across the viewport.
    void updateRow(int row);

    DBGrid* m_grid;
};

class DBGridTitleHeader : public QHeaderView
{
    Q_OBJECT

public:
    DBGridTitleHeader(DBGrid* grid, QWidget* parent);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    DBGrid* m_grid;
};

class DBGridIndicator : public QHeaderView
{
    Q_OBJECT

public:
    DBGridIndicator(DBGrid* grid, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    static constexpr int MarkWidth = 14;
    static constexpr int CheckWidth = 20;
    DBGrid* m_grid;
};

class DBGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit DBGridDelegate(DBGrid* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    // The editor is one of this delegate's that its view has not closed yet.
    bool isOpen(const QWidget* editor) const { return m_open.contains(editor); }

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    DBGrid* m_grid;
    mutable QSet<const QWidget*> m_open; // editors made and not yet destroyed
};
