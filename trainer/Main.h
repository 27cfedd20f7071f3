#pragma once

#include "MainFormBase.h"

#include <memory>

namespace Ui {
class TfmMain;
}

// The training program's main window (see TMainFormBase for what the programs share): the
// training by programme and by ticket set, the library, and the question bank's check.
class TfmMain : public TMainFormBase
{
    Q_OBJECT
public:
    explicit TfmMain(QWidget* parent = nullptr);
    ~TfmMain() override;

    // Connects the question bank anew and checks its version and kind; answers whether it is
    // connected now. Shows its own messages; reads no access level.
    bool CheckDB();

    void nStudyProgClick();
    void nStudyBilClick();
    void nStudyLibClick();

private:
    std::unique_ptr<Ui::TfmMain> ui;
};

extern TfmMain* fmMain;
