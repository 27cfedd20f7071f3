#pragma once

#include "FirmList.h"

namespace Ui {
class TfmPostList;
}

// "Справочник должностей": the posts (grid ehPost over dstPost), a reference list like the
// firm list (see TRefList). From the main menu: TfmPostList::Execute(fmMain);
class TfmPostList : public TRefList
{
    Q_OBJECT

public:
    explicit TfmPostList(QWidget* owner = nullptr);
    ~TfmPostList() override;

    // Creates fmPostList with owner when there is none and shows it modally for editing.
    static int Execute(QWidget* owner);

private:
    std::unique_ptr<Ui::TfmPostList> ui;
};

extern QPointer<TfmPostList> fmPostList;
