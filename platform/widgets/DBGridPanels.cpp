#include "DBGridPanels.h"

#include "DBGridView.h"
#include "Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QToolButton>
#include <QVBoxLayout>

// ---------------------------------------------------------------- footer

DBGridFooterBar::DBGridFooterBar(DBGrid* grid) : QWidget(grid), m_grid(grid)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize DBGridFooterBar::sizeHint() const
{
    return QSize(100, fontMetrics().height() + 6);
}

void DBGridFooterBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    QTableView* view = m_grid->view();
    QHeaderView* header = view->horizontalHeader();
    const QRect vp = view->viewport()->geometry();
    const int left = view->x() + vp.left();
    p.setClipRect(QRect(left, 0, vp.width(), height()));
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const int x = left + header->sectionViewportPosition(c);
        const QRect cell(x, 0, header->sectionSize(c), height());
        if (cell.right() < left || cell.left() > left + vp.width())
            continue;
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(cell.topRight(), cell.bottomRight());
        const QString text = m_grid->footerText(c);
        if (text.isEmpty())
            continue;
        const Qt::Alignment a = m_grid->columnAlignment(c);
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(cell.adjusted(3, 0, -4, 0), int(a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                   text);
    }
    p.setClipping(false);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(rect().topLeft(), rect().topRight());
}

// ---------------------------------------------------------------- search panel

DBGridSearchPanel::DBGridSearchPanel(DBGrid* grid) : QWidget(grid), m_grid(grid)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->setSpacing(1);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("edSearch"));
    m_edit->setPlaceholderText(QStringLiteral("Поиск..."));
    m_edit->setClearButtonEnabled(true);
    m_edit->setMinimumWidth(120);
    auto* prior = new QToolButton(this);
    prior->setObjectName(QStringLiteral("sbFindPrior"));
    prior->setText(QStringLiteral("▲"));
    prior->setToolTip(QStringLiteral("Найти предыдущее"));
    prior->setAutoRaise(true);
    auto* next = new QToolButton(this);
    next->setObjectName(QStringLiteral("sbFindNext"));
    next->setText(QStringLiteral("▼"));
    next->setToolTip(QStringLiteral("Найти следующее"));
    next->setAutoRaise(true);
    layout->addWidget(m_edit, 1);
    layout->addWidget(prior);
    layout->addWidget(next);
    connect(m_edit, &QLineEdit::textEdited, this, [this] { search(true, true); });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] { search(true, false); });
    connect(next, &QToolButton::clicked, this, [this] { search(true, false); });
    connect(prior, &QToolButton::clicked, this, [this] { search(false, false); });
}

void DBGridSearchPanel::search(bool forward, bool fromCurrent)
{
    if (m_edit->text().isEmpty())
        return;
    DBGrid::FindOptions o;
    o.text = m_edit->text();
    o.forward = forward;
    o.fromCurrent = fromCurrent;
    m_grid->find(o);
}

// ---------------------------------------------------------------- find dialog

DBGridFindDialog::DBGridFindDialog(DBGrid* grid) : QDialog(grid), m_grid(grid)
{
    setWindowTitle(QStringLiteral("Поиск"));
    auto* form = new QFormLayout;
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("edFindText"));
    m_column = new QComboBox(this);
    m_column->setObjectName(QStringLiteral("cbFindColumn"));
    m_match = new QComboBox(this);
    m_match->setObjectName(QStringLiteral("cbFindMatch"));
    m_match->addItems({QStringLiteral("С любой части поля"), QStringLiteral("Всё поле"),
                       QStringLiteral("С начала поля")});
    m_case = new QCheckBox(QStringLiteral("С учётом регистра"), this);
    m_backward = new QCheckBox(QStringLiteral("Искать назад"), this);
    form->addRow(QStringLiteral("Текст:"), m_text);
    form->addRow(QStringLiteral("Столбец:"), m_column);
    form->addRow(QStringLiteral("Совпадение:"), m_match);
    form->addRow(m_case);
    form->addRow(m_backward);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* find =
        buttons->addButton(QStringLiteral("Найти далее"), QDialogButtonBox::ActionRole);
    find->setDefault(true);
    QPushButton* close =
        buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    connect(find, &QPushButton::clicked, this, [this] { findNext(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    refreshColumns();
}

void DBGridFindDialog::refreshColumns()
{
    const int keep = m_column->currentData().isValid() ? m_column->currentData().toInt() : -1;
    m_column->clear();
    m_column->addItem(QStringLiteral("Все столбцы"), -1);
    for (int c : m_grid->visualOrder())
        if (m_grid->column(c).isVisible())
            m_column->addItem(m_grid->column(c).title(), c);
    const int i = m_column->findData(keep);
    m_column->setCurrentIndex(i < 0 ? 0 : i);
}

DBGrid::FindOptions DBGridFindDialog::options() const
{
    DBGrid::FindOptions o;
    o.text = m_text->text();
    o.column = m_column->currentData().toInt();
    o.match = DBGrid::FindOptions::Match(m_match->currentIndex());
    o.caseSensitive = m_case->isChecked();
    o.forward = !m_backward->isChecked();
    return o;
}

bool DBGridFindDialog::findNext()
{
    const DBGrid::FindOptions o = options();
    if (o.text.isEmpty())
        return false;
    if (m_grid->find(o))
        return true;
    dlg::message(QStringLiteral("Поиск"), QStringLiteral("Текст \"%1\" не найден.").arg(o.text),
                 dlg::Icon::Information, dlg::Buttons::Ok, this);
    return false;
}
