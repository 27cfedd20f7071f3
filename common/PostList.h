#pragma once

#include "RefListBase.h"

#include <memory>

namespace Ui {
class TfmPostList;
}

// "Справочник должностей": the posts (grid ehPost over dstPost), a personnel reference list
// (see TRefListBase) that picks into CurPostCode and CurPostName. From the main menu:
// TfmPostList::Execute(fmMain); the employee list picks with it.
class TfmPostList : public TRefListBase
{
    Q_OBJECT

public:
    explicit TfmPostList(QWidget* owner = nullptr, const TRefListPolicy& policy = {});
    ~TfmPostList() override;
    static int Execute(QWidget* owner);

private:
    std::unique_ptr<Ui::TfmPostList> ui;
};

extern QPointer<TfmPostList> fmPostList;
