#pragma once

#include "DatabaseKind.h"

#include "WindowFit.h"
#include <QList>

#include <QMainWindow>
#include <QString>
#include <utility>

class QAction;
class QLabel;
class QMenu;
class QSettings;
namespace data {
class DataSet;
}

// What the main forms of the three programs share; each program's TfmMain derives from it
// and keeps its own menu and handlers.
//
// At creation (FormCreate(), which the program's constructor calls last): the path globals
// of the host (TempDir, ExeDir, IniFile beside the executable, CfgFile in the user's
// configuration folder, LibIndexFile and LibDir from the INI file), the title, the
// connection strings of the program's databases from the INI file (section DB_BTZ, DB_Pers,
// DB_Prot, key Name), the font choice (FontMode) from the per-user settings file. Closing
// saves the font choice, removes the picture cache and disconnects the program's databases.
//
// The menu items all programs have (setupCommonMenu()): "Выход", the hidden "Размер шрифта"
// with its three radio items, "Восстановить по умолчанию" (deletes the per-user settings
// file), the help documents and "О программе".
class TMainFormBase : public FittedWindow<QMainWindow>
{
    Q_OBJECT

public:
    ~TMainFormBase() override;

    void LoadCfgSettings();
    void SaveCfgSettings();

    data::DataSet* dst = nullptr; // reads table Sys for the database check

protected:
    // What differs between the programs.
    struct Program
    {
        QString title;                 // the title label's text (lines separated by "\r\n")
        QString moduleName;            // shown by "О программе"
        QString helpFile;              // "Справка по модулю", beside the executable
        QList<DatabaseKind> databases; // those it connects, in the order they are disconnected
        // The font item of FontMode is performed after the settings are read, and
        // "Системный" after "Восстановить по умолчанию" (the testing and training programs).
        bool performsFontItem = false;
    };
    struct CommonMenu
    {
        QLabel* lbTitle;
        QMenu* nFontSize;
        QAction* nSystemFont;
        QAction* nPlus2Font;
        QAction* nPlus4Font;
        QAction* nExit;
        QAction* nSetDefaultParam;
        QAction* nDocCommon;
        QAction* nDocHowToUse;
        QAction* nAbout;
    };

    TMainFormBase(QWidget* parent, const Program& program);
    // After setupUi(): binds the items every program has.
    void setupCommonMenu(const CommonMenu& menu);
    // The same from the main form's Ui object: every program's Main.ui names them alike.
    template <typename Form> void setupCommonMenu(const Form& ui)
    {
        setupCommonMenu(CommonMenu{ui.lbTitle, ui.nFontSize, ui.nSystemFont, ui.nPlus2Font,
                                   ui.nPlus4Font, ui.nExit, ui.nSetDefaultParam, ui.nDocCommon,
                                   ui.nDocHowToUse, ui.nAbout});
    }
    void FormCreate();
    // Reads what only this program keeps in its INI file (after the connection strings).
    virtual void readIni(QSettings& /*ini*/) {}

    // A menu command that needs a database checks it first when it is not connected: true
    // when it is connected now.
    bool ensureDatabase(DatabaseKind databaseKind);
    // A dialog created for one showing (a settings dialog, "О программе"): made with owner
    // and the arguments after it, shown modally and freed when it closes. Returns its result.
    template <typename Dialog, typename... Args> static int showOnce(QWidget* owner, Args&&... args)
    {
        Dialog dialog(owner, std::forward<Args>(args)...);
        return dialog.exec();
    }
    // A settings dialog, created with the application object as owner.
    template <typename Dialog> static void showSettingsDialog() { showOnce<Dialog>(nullptr); }

    void closeEvent(QCloseEvent* event) override;

private:
    void FormClose();
    void performFontItem(int mode);
    void nSetDefaultParamClick();
    void nAboutClick();
    void openHelpDocument(const QString& fileName);

    Program m_program;
    CommonMenu m_menu{};
};

// Font choice of the hidden "Размер шрифта" menu: 0, 1, 2; -1 when none is stored.
extern int FontMode;
