/*
 * Builds the find dialog in code, with no designer form: a grid of the label and text, the
 * match-case box, the direction group and two buttons. The dialog keeps no search state; whoever
 * handles find reads findText, matchCase and down at that moment.
 */
#include "ViewLibFind.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ViewLibFindDialog::ViewLibFindDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Найти"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* label = new QLabel(QStringLiteral("&Найти:"), this);
    // The field starts with text, so Find next starts enabled; the textChanged handler only reacts
    // to later edits.
    m_text = new QLineEdit(QStringLiteral("Поиск"), this);
    m_text->setObjectName(QStringLiteral("edFindText"));
    label->setBuddy(m_text);
    m_matchCase = new QCheckBox(QStringLiteral("С &учётом регистра"), this);
    m_matchCase->setObjectName(QStringLiteral("cbMatchCase"));

    auto* direction = new QGroupBox(QStringLiteral("Направление"), this);
    auto* up = new QRadioButton(QStringLiteral("&Вверх"), direction);
    up->setObjectName(QStringLiteral("rbUp"));
    // Only Down is kept as a member: the two radio buttons share one group box, so Up is checked
    // exactly when Down is not.
    m_down = new QRadioButton(QStringLiteral("В&низ"), direction);
    m_down->setObjectName(QStringLiteral("rbDown"));
    m_down->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(up);
    directionLayout->addWidget(m_down);

    m_findNext = new QPushButton(QStringLiteral("Найти &далее"), this);
    m_findNext->setObjectName(QStringLiteral("btnFindNext"));
    // Default button, so Enter in the text field runs the search.
    m_findNext->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_text, 0, 1, 1, 2);
    grid->addWidget(m_findNext, 0, 3);
    grid->addWidget(m_matchCase, 1, 0, 1, 2);
    grid->addWidget(direction, 1, 2);
    grid->addWidget(cancel, 1, 3, Qt::AlignTop);

    connect(m_findNext, &QPushButton::clicked, this, &ViewLibFindDialog::find);
    // close only hides a dialog without WA_DeleteOnClose, so the box and its settings survive
    // until the next execute.
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(m_text, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_findNext->setEnabled(!text.isEmpty()); });
}

QString ViewLibFindDialog::findText() const
{
    return m_text->text();
}

bool ViewLibFindDialog::matchCase() const
{
    return m_matchCase->isChecked();
}

bool ViewLibFindDialog::down() const
{
    return m_down->isChecked();
}

void ViewLibFindDialog::execute()
{
    show();
    raise();
    activateWindow();
    // Focus and select-all let a new search text replace the old one by typing.
    m_text->setFocus();
    m_text->selectAll();
}
