#pragma once

#include "DatabaseKind.h"
#include "MainFormBase.h"

#include <memory>

namespace Ui {
class TfmMain;
}

// The testing program's main window (see TMainFormBase for what the programs share): the
// menu that leads to the three ways of composing a test, the protocols and the reference
// lists, and the on-demand database checks (CheckDB). Besides the connection strings it reads
// PersEdit from the INI file, into PersEdit and TestOptEdit.
class TfmMain : public TMainFormBase
{
    Q_OBJECT
public:
    explicit TfmMain(QWidget* parent = nullptr);
    ~TfmMain() override;

    // Connects a database anew and checks its version and kind; answers whether the database
    // is connected now. Shows its own messages. The testing program reads no access level.
    bool CheckDB(DatabaseKind databaseKind);

protected:
    void readIni(QSettings& ini) override;

private:
    void nDataTestingFreeClick();
    void nDataTestingTemplClick();
    void nDataTestingSetTicketClick();
    void nDataTestingProtocolClick();
    void nDataTestingReglamClick();
    void nStudentClick();

    std::unique_ptr<Ui::TfmMain> ui;
};

extern TfmMain* fmMain;
