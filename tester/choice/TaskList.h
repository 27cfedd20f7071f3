#pragma once

#include "BaseFormUnit.h"

#include <QPointer>
#include <memory>

namespace data {
class DataSet;
class DataSource;
} // namespace data

namespace tester {
namespace Ui {
class TfmTaskList;
}

// "Шаблоны тестов" of the testing program: every programme with its number of templates
// above the templates of the current programme, both read-only. "Выбрать" takes the current
// template's programme, regulation and counts and opens the test on it ("Формирование теста
// на основе шаблона", TfmLessons) over this list, which closes once that form has closed.
//
// A template is taken as it can be run now: a regulation deleted since counts as none (the
// examiner chooses one), a count above what the bank holds now is reduced to it (one notice
// names the documents), and a template whose programme is gone is refused with a notice.
class TfmTaskList : public TBaseForm
{
    Q_OBJECT

public:
    explicit TfmTaskList(QWidget* owner);
    ~TfmTaskList() override;

    // Creates fmTaskList with owner when there is none and shows it modally.
    static int Execute(QWidget* owner);

    data::DataSet* dstProg = nullptr;
    data::DataSet* dstTask = nullptr;
    data::DataSource* dsProg = nullptr;
    data::DataSource* dsTask = nullptr;

    void bSelectClick();

protected:
    void FormCreate() override;
    QList<DBGrid*> sortedGrids() const override;

private:
    void FormClose();
    // Fills the regulation globals from the template's regulation; none when it is gone.
    void loadRegulation(int testCode);

    std::unique_ptr<Ui::TfmTaskList> ui;
};

extern QPointer<TfmTaskList> fmTaskList;

} // namespace tester
