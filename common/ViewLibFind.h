#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The find-on-page dialog of the library browser: a modeless box with the text to find,
// "match case" and the direction (down by default). "Найти далее" emits find(); the box stays
// open for the next search until it is closed.
class ViewLibFindDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ViewLibFindDialog(QWidget* parent = nullptr);

    QString findText() const;
    bool matchCase() const;
    // Searching towards the end of the page.
    bool down() const;

    // Shows the box (modeless) and brings it forward with its text selected.
    void execute();

signals:
    void find();

private:
    QLineEdit* m_text;
    QCheckBox* m_matchCase;
    QRadioButton* m_down;
    QPushButton* m_findNext;
};
