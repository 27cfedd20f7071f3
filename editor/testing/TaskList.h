#pragma once

#include "ProgDetailList.h"

#include <memory>

namespace Ui {
class TfmTaskList;
}

// "Шаблоны тестов": the programmes above the test templates of the current programme (grid
// ehTaskList over dstTask, Task rows). Templates are created, named and deleted here; the
// name column's button opens the template editor (TfmTaskCard) for changing while the row
// is being inserted or edited, for viewing otherwise. From the main menu:
// TfmTaskList::Execute(fmMain).
class TfmTaskList : public TProgDetailList
{
    Q_OBJECT

public:
    explicit TfmTaskList(QWidget* owner = nullptr);
    ~TfmTaskList() override;
    static int Execute(QWidget* owner);

    data::DataSet* dstTask = nullptr;

    // Opens the template editor for the current template.
    void bEditClick();

private:
    std::unique_ptr<Ui::TfmTaskList> ui;
};

extern QPointer<TfmTaskList> fmTaskList;
