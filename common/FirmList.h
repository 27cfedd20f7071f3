#pragma once

#include "RefListBase.h"

// "Справочник предприятий (подразделений)": the firms and departments (grid ehFirm over
// dstFirm), a personnel reference list (see TRefListBase) that picks into CurFirmCode and
// CurFirmName. From the main menu: TfmFirmList::Execute(fmMain); the employee list picks
// with it.
class TfmFirmList : public TRefListBase
{
    Q_OBJECT

public:
    explicit TfmFirmList(QWidget* owner = nullptr);
    static int Execute(QWidget* owner);
};

extern QPointer<TfmFirmList> fmFirmList;
