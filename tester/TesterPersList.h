#pragma once

#include "PersList.h"

// The testing program's employee list: TfmPersList (the same form, class name and layout)
// with the program's differences. It edits only where PersEdit allows it (otherwise the grid
// is read-only and the firm and post buttons are hidden), and so do the firm and post lists
// it opens for picking, whose "Выбрать" stays enabled while a row is edited; a firm or post
// picked is written only when it differs from the row's. It opens on the examinee chosen
// last, and "Выбрать" (shown by a test-choice form, pick()) stores the current employee in
// CurPersCode, CurPersFio, CurPersFirmName and CurPersPostName (-1 and empty texts for an
// empty list).
//
// No Q_OBJECT: the variant is TfmPersList to everything that names forms.
class TTesterPersList : public TfmPersList
{
public:
    explicit TTesterPersList(QWidget* owner = nullptr);

    // Creates fmPersList with owner when there is none and shows it modally (the main menu's
    // "Обучаемые"); a test-choice form picks with
    // pickFromForm<TfmPersList, TTesterPersList>(fmPersList, this).
    static int Execute(QWidget* owner);

protected:
    void locateCurrent() override;
    void storePick() override;
};
