#pragma once

#include "DatabaseKind.h"
#include "MainFormBase.h"

#include <memory>

namespace Ui {
class TfmMain;
}

// The content program's main window (see TMainFormBase for what the programs share): the
// main menu and the on-demand database checks (CheckDB).
class TfmMain : public TMainFormBase
{
    Q_OBJECT
public:
    explicit TfmMain(QWidget* parent = nullptr);
    ~TfmMain() override;

    // Connects a database anew, checks its version and kind, reads the access level of the
    // question bank, and answers whether the database is connected now. Shows its own
    // messages.
    bool CheckDB(DatabaseKind databaseKind);

private:
    void nBTZDocumentClick();
    void nBTZTemaClick();
    void nBTZTestClick();
    void nTrainingProgClick();
    void nTrainingProgCopyTaskSetClick();
    void nTrainingProgEnableProgTaskClick();
    void nTrainingProgPrintClick();
    void nDataTestingReglamClick();
    void nDataTestingTemplClick();
    void nDataTestingSetTicketClick();
    void nDataTestingProtocolClick();
    void nStudentClick();
    void nStudentDepartClick();
    void nStudentPostClick();
    void nLevelViewClick();

    std::unique_ptr<Ui::TfmMain> ui;
};

extern TfmMain* fmMain;
