#pragma once

#include "BaseFormUnit.h"

#include <QPointer>
#include <memory>

namespace data {
class DataSet;
} // namespace data
namespace Ui {
class TfmViewAllAns;
}

// "Все варианты ответов": a read-only window beside an item list showing the answers of the
// item named by CurSysQuestCode, CurSysQuestLevel and CurQuestType, in the panel of its type
// and in the order of their numbers, without the marks of right answers or matching codes.
//
// A caller whose current item changes sets the three globals and calls ShowFor(itself): the
// one view (fmViewAllAns) is refreshed when it is open, otherwise created with the caller as
// owner, filled, kept on top of the other windows and shown without waiting. The view frees
// itself when closed; it keeps only its bounds.
class TfmViewAllAns : public TBaseForm
{
    Q_OBJECT

public:
    explicit TfmViewAllAns(QWidget* owner = nullptr);
    ~TfmViewAllAns() override;

    static void ShowFor(QWidget* owner);

    // Reads and shows the answers of the item the globals name.
    void ShowAllAnswers();

    data::DataSet* dstAllAnswer = nullptr;
    data::DataSet* dstAllAnsStatement = nullptr;
    data::DataSet* dstAllAnsAssociative = nullptr;

protected:
    void FormCreate() override;

private:
    void FormClose();

    std::unique_ptr<Ui::TfmViewAllAns> ui;
};

extern QPointer<TfmViewAllAns> fmViewAllAns;
