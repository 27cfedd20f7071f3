#pragma once

#include "DataModuleParts.h"
#include "DataSet.h"
#include "DataSource.h"
#include "FbDatabase.h"
#include "FbTransaction.h"
#include "Host.h"
#include "SqlCommand.h"

#include <QObject>
#include <QString>

// The content program's data module: the three database connections (ThreeDatabases) with a
// fifth transaction on the question bank, the datasets several forms share, and the handlers
// that give new rows their level, keep the current theme and document in the unit's globals,
// apply every post at once and guard deletes. Created once at start-up as the global dm.
// Every object carries its component name as objectName().
class Tdm : public QObject, public ThreeDatabases
{
    Q_OBJECT
public:
    explicit Tdm(QObject* parent = nullptr);
    ~Tdm() override;

    fb::Transaction* IBTransaction5 = nullptr; // on DB_BTZ: the item editor's

    data::DataSet* dstTema = nullptr; // all themes with their item counts (cached)
    data::DataSource* dsTema = nullptr;
    data::DataSet* dstTemaDoc = nullptr;      // documents of the current theme (detail of dsTema)
    data::DataSet* dstProg = nullptr;         // all programmes with their item counts (cached)
    data::DataSet* dstDoc = nullptr;          // all documents with their item counts (cached)
    data::DataSet* dstPQ = nullptr;           // item links of one programme (:ProgCode, :ProgLevel)
    data::DataSet* dstQP = nullptr;           // programme links of one item
    data::DataSet* dstDel = nullptr;          // scratch counter of the delete guards
    data::DataSet* dstQuestProgCnt = nullptr; // items of a programme in a theme-document
    data::SqlCommand* qTaskListDel = nullptr; // removes a theme-document from the templates

    // The result of the text-entry dialog.
    QString TextInResult;
    bool TextInAccepted = false;

    // Handlers bound to the datasets above. Their posts are applied and committed at once and
    // their cancels rolled back (data::applyAndCommit, data::cancelAndRollback).
    void dstTemaAfterInsert(data::DataSetBase& DataSet);
    void dstTemaAfterScroll(data::DataSetBase& DataSet);
    void dstTemaBeforeDelete(data::DataSetBase& DataSet);
    void dstTemaAfterDelete(data::DataSetBase& DataSet);
    void dstDocAfterInsert(data::DataSetBase& DataSet);
    void dstDocAfterScroll(data::DataSetBase& DataSet);
    void dstDoc_BeforeDelete(data::DataSetBase& DataSet);
    void dstDoc_AfterDelete(data::DataSetBase& DataSet);
    void dstProgAfterInsert(data::DataSetBase& DataSet);
    void dstProgBeforeDelete(data::DataSetBase& DataSet);
    void dstProgAfterDelete(data::DataSetBase& DataSet);

private:
    data::DataSet* makeDataSet(const char* name, fb::Transaction* transaction, bool cached);
    // Number of Quest rows that the count statement finds, through dstDel.
    int countItems(const QString& sql);
    // Completes a confirmed delete and returns to SavedBookmark, or brings the row back, current.
    static void completeDelete(data::DataSetBase& DataSet);
};

extern Tdm* dm;

// Current-selection globals of the unit (codes are integers; a pick list stores -1 in a code
// when nothing was chosen).
extern int CurLevel; // the installation's access level, read by CheckDB
extern int CurTemaCode;
extern int CurTemaLevel;
extern int CurDocCode;
extern int CurDocLevel;
extern int CurProgCode;
extern int CurProgLevel;
extern QString CurProgName;
extern int CurTestCode;
extern QString CurTestName;
extern int CurFirmCode;
extern QString CurFirmName;
extern int CurPostCode;
extern QString CurPostName;
extern int CurProtCode;
extern int CurSysQuestCode;
extern int CurSysQuestLevel;
extern int CurQuestType;
extern int CurQCardSetCode;
extern bool QCardMode; // the protocol shown was an examination by ticket
extern bool EditMode;  // a list edits (true) or picks a row (false)
extern QString LastPictDir;
extern bool DeleteConfirmed;         // the answer of the last delete guard
extern data::Bookmark SavedBookmark; // the position to return to after a delete

// The path globals: one HostPaths, which the program also hands to the shared units as its
// host's paths(); the names below refer to its members.
HostPaths& dmPaths();
extern QString& ExeDir;
extern QString& IniFile;
extern QString& CfgFile;
extern QString& LibIndexFile;
extern QString& LibDir;
extern QString& TempDir;
