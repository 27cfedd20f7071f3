#pragma once

#include <QMainWindow>
#include <memory>

namespace Ui {
class TfmMain;
}
namespace data {
class DataSet;
}

// The content program's main window: path globals and settings at start, the main menu,
// on-demand database checks (CheckDB), and the clean-up when it closes.
class TfmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfmMain(QWidget* parent = nullptr);
    ~TfmMain() override;

    // Connects database kind 1 (question bank), 2 (personnel) or 3 (protocols), checks its
    // version and kind, reads the access level of the question bank, and answers whether the
    // database is connected now. Shows its own messages.
    bool CheckDB(int databaseKind);

    void LoadCfgSettings();
    void SaveCfgSettings();
    int GetDefaultFontSize() const;
    int GetDefaultFontHeight() const;
    QString GetDefaultFontName() const;

    data::DataSet* dst = nullptr;  // reads table Sys for CheckDB

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    // The menu commands that need a database check it first when it is not connected.
    bool ensureDatabase(int databaseKind);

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
    void nSetDBBTZClick();
    void nLevelViewClick();
    void nSetDBPersClick();
    void nSetDBProtClick();
    void nSetLibClick();
    void nSetDefaultParamClick();
    void nDocCommonClick();
    void nDocHowToUseClick();
    void nAboutClick();
    void openHelpDocument(const QString& fileName);

    std::unique_ptr<Ui::TfmMain> ui;
};

extern TfmMain* fmMain;
// Font choice of the hidden "Размер шрифта" menu: 0, 1, 2; -1 when none is stored.
extern int FontMode;
