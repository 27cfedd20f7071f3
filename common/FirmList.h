#pragma once

#include "RefListBase.h"

#include <memory>

namespace Ui {
class TfmFirmList;
}

// "Справочник предприятий (подразделений)": the firms and departments (grid ehFirm over
// dstFirm), a personnel reference list (see TRefListBase) that picks into CurFirmCode and
// CurFirmName. From the main menu: TfmFirmList::Execute(fmMain); the employee list picks
// with it.
class TfmFirmList : public TRefListBase
{
    Q_OBJECT

public:
    explicit TfmFirmList(QWidget* owner = nullptr, const TRefListPolicy& policy = {});
    ~TfmFirmList() override;
    static int Execute(QWidget* owner);

private:
    std::unique_ptr<Ui::TfmFirmList> ui;
};

extern QPointer<TfmFirmList> fmFirmList;
