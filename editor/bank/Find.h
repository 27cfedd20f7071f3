#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class TfmFind;
}

// "Поиск": asks for an item code or a piece of item text. "Найти" (or Enter) takes a text
// that is not empty into FindString and closes; "Отмена" (or Escape) closes leaving it empty.
class TfmFind : public QDialog
{
    Q_OBJECT

public:
    explicit TfmFind(QWidget* owner = nullptr);
    ~TfmFind() override;

    // Shows the dialog with owner modally, for this one showing (in fmFind while it is
    // shown), and answers FindString: empty when there is nothing to search.
    static QString Execute(QWidget* owner);

private:
    void FormCreate();
    void bFindClick();

    std::unique_ptr<Ui::TfmFind> ui;
};

// The text the last search dialog returned; emptied each time the dialog is created.
extern QString FindString;
extern QPointer<TfmFind> fmFind;
