#pragma once

#include "DataModuleParts.h"

#include <QObject>
#include <QString>

struct HostPaths;

// The testing program's data module: the three database connections (ThreeDatabases;
// IBTransaction2 serves the regulation forms). The examination reads and writes through
// statements of its own (ExamBuild, ProtocolWriter). Created once at start-up as the global
// dm. Every object carries its component name as objectName().
class Tdm : public QObject, public ThreeDatabases
{
    Q_OBJECT
public:
    explicit Tdm(QObject* parent = nullptr);
    ~Tdm() override;
};

extern Tdm* dm;

// The examination globals: the regulation, examinee, programme and ticket the test-choice
// forms write and the examination reads. A code of 0 means not chosen; a pick list stores -1
// when "Выбрать" found it empty.
extern int CurTestCode;
extern int CurTestType; // the regulation's scoring type
extern QString CurTestName;
extern int CurTestTime; // minutes
extern QString CurExaminer;
extern double CurCorrect; // points of a right, wrong and skipped answer
extern double CurWrong;
extern double CurMissed;
extern double CurMissed2;
extern double CurEx; // shares of right answers for the marks 5, 4 and 3
extern double CurGood;
extern double CurSatisf;
extern double CurNextDate; // years until the next test
extern bool CurKeepQuest;
extern bool CurShowAnsCnt;
extern bool CurShowNextDate;
extern int CurProgCode;
extern int CurProgLevel;
extern QString CurProgName;
extern int CurPersCode;
extern QString CurPersFio;
extern QString CurPersFirmName;
extern QString CurPersPostName;
extern int CurQCardSetCode;
extern int CurQCardCode;
extern QString CurQCardName;
extern bool QCardMode; // the examination uses the drawn ticket
extern int CurFirmCode;
extern QString CurFirmName;
extern int CurPostCode;
extern QString CurPostName;
extern int CurProtCode;

// The personnel, department and post lists may be edited (INI key PersEdit of section
// DB_Pers), and the regulation list with them (TestOptEdit, always the same value); read once
// at start.
extern bool PersEdit;
extern bool TestOptEdit;

// The INI text of PersEdit as a flag: a whole number (0 no, any other yes) or True/False in
// any letter case; anything else counts as no, like an absent key.
bool iniFlag(const QString& text);

// The path globals: one HostPaths, which the program also hands to the shared units as its
// host's paths().
HostPaths& dmPaths();
