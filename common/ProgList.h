#pragma once

#include "ListForm.h"

#include <QPointer>
#include <memory>

namespace data {
class DataSet;
class DataSource;
struct Statements;
} // namespace data
namespace Ui {
class TfmProgList;
}

// The list of training programmes with each programme's number of items: "Код" (with the
// number of rows in the footer), "Ур.", "Номер", "Программа", "Заданий". The program gives the
// dataset's statements (pickerStatements(): every programme of every level, read only, in
// the order of its number) and decides what "Выбрать" does by overriding bSelectClick(); by
// default it stores the current programme and closes the list.
//
// The list reaches the program only through host(): the question bank DB_BTZ with
// TransactionKind::QuestionBank, and the programme globals of host()->selection():
//   first activation  when CurProgCode is above 0, the cursor goes to the row whose
//                     ProgCode and ProgLevel equal CurProgCode and CurProgLevel (the programme
//                     chosen last; no such row leaves the first one current);
//   storePick()       CurProgCode, CurProgLevel, CurProgName := the current row; on an empty
//                     list CurProgCode := -1 and the other two keep their values.
class TfmProgList : public TListForm
{
    Q_OBJECT

public:
    explicit TfmProgList(QWidget* owner, const data::Statements& statements);
    // The list over a dataset of the program's own (its data module's, with that module's
    // handlers), opened at creation when it is closed and closed with the form.
    TfmProgList(QWidget* owner, data::DataSet* shared);
    ~TfmProgList() override;

    // "select p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel, (items) as qCnt from PROGRAMM p
    // ... ORDER BY p.ProgNum": the list of a program that only picks.
    static data::Statements pickerStatements();

    data::DataSet* dstProg = nullptr;
    data::DataSource* dsProg = nullptr;

    // The number of items (qCnt) of the current programme; 0 on an empty list.
    int currentItemCount() const;

protected:
    void locateCurrent() override;
    // Columns of the programme grid, by position.
    enum Column
    {
        ColCode,
        ColLevel,
        ColNum,
        ColName,
        ColCount
    };
    void storePick() override;

private:
    void setupColumns();

    std::unique_ptr<Ui::TfmProgList> ui;
};

extern QPointer<TfmProgList> fmProgList;
