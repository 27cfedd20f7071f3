/*
 * Keeps the examinee, regulation and date widgets of a test-choice form in step with the
 * examination globals. The pick buttons open the personnel and regulation lists, which write the
 * globals, and the header then copies them into its labels. The next-test date is recomputed from
 * the testing date while m_nextDateAuto holds. Every change the code makes goes through
 * setNextDate's QSignalBlocker, so only an edit of dtNextDate itself clears the flag.
 * checkRegulationAndExaminee reads the regulation row again before an examination may start.
 */
#include "ChoiceHeader.h"

#include "CalcNextDateTime.h"
#include "Clock.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "TesterPersList.h"
#include "TesterTestTypePolicy.h"
#include "dmMain.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QLabel>
#include <QSignalBlocker>

namespace {

// Years between tests while no regulation is chosen.
constexpr double HeaderDefaultYears = 3;

const QString HeaderRegulationRow =
    QStringLiteral("Select TestType, TestTime from TestOpt where TestCode= :TestCode");

} // namespace

TChoiceHeader::TChoiceHeader(QWidget* form, const ChoiceHeaderWidgets& widgets)
    : QObject(form), m_form(form), m_w(widgets)
{
    for (QDateEdit* picker : {m_w.dtDate, m_w.dtNextDate}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    {
        const QSignalBlocker block(m_w.dtDate);
        m_w.dtDate->setDate(programClock().today());
    }
    // With the default of 3 years, a test on 10.03.2024 gives 09.03.2027 before any weekend shift.
    setNextDate(CalcNextDateTime(testDate(), HeaderDefaultYears));
    setNextDateShown(false);

    connect(m_w.bPers, &QAbstractButton::clicked, this, &TChoiceHeader::bPersClick);
    connect(m_w.bTestType, &QAbstractButton::clicked, this, &TChoiceHeader::bTestTypeClick);
    connect(m_w.dtDate, &QDateEdit::dateChanged, this, &TChoiceHeader::dtDateChange);
    connect(m_w.dtNextDate, &QDateEdit::dateChanged, this, &TChoiceHeader::dtNextDateChange);
}

void TChoiceHeader::showChoice()
{
    if (CurTestCode > 0) {
        m_w.lbTitle->setText(CurTestName);
        // This recomputation also overwrites a date the user set by hand; m_nextDateAuto keeps
        // whatever value it had.
        setNextDate(CalcNextDateTime(testDate(), CurNextDate));
    }
    if (CurPersCode > 0) {
        m_w.lbFio->setText(CurPersFio);
        m_w.lbFirm->setText(CurPersFirmName);
        m_w.lbPost->setText(CurPersPostName);
    }
}

void TChoiceHeader::setNextDateShown(bool shown)
{
    m_w.dtNextDate->setVisible(shown);
    m_w.stNextDate->setVisible(shown);
}

void TChoiceHeader::bPersClick()
{
    pickFromForm<TfmPersList, TTesterPersList>(fmPersList, m_form);
    // The labels change only when CurPersCode is positive after the pick; otherwise they keep
    // their text.
    if (CurPersCode > 0) {
        m_w.lbFio->setText(CurPersFio);
        m_w.lbFirm->setText(CurPersFirmName);
        m_w.lbPost->setText(CurPersPostName);
    }
}

void TChoiceHeader::bTestTypeClick()
{
    TfmTestTypeList::Pick(m_form, testerTestTypePolicy());
    // A code of 0 or -1 leaves the title, the next-date visibility and the next date unchanged.
    if (CurTestCode <= 0)
        return;
    m_w.lbTitle->setText(CurTestName);
    setNextDateShown(CurShowNextDate);
    if (CurShowNextDate)
        setNextDate(CalcNextDateTime(testDate(), CurNextDate));
}

void TChoiceHeader::dtDateChange()
{
    // Once the user has edited the next date, later changes of the testing date no longer move it.
    if (m_nextDateAuto)
        setNextDate(
            CalcNextDateTime(testDate(), CurTestCode <= 0 ? HeaderDefaultYears : CurNextDate));
}

void TChoiceHeader::dtNextDateChange()
{
    m_nextDateAuto = false;
}

void TChoiceHeader::setNextDate(const QDate& date)
{
    const QSignalBlocker block(m_w.dtNextDate);
    m_w.dtNextDate->setDate(date);
}

QDate TChoiceHeader::testDate() const
{
    return m_w.dtDate->date();
}

QDate TChoiceHeader::nextDate() const
{
    return m_w.dtNextDate->date();
}

void TChoiceHeader::refuse(const QString& text)
{
    dlg::message(dlg::NoticeCaption, text, dlg::Icon::Information, dlg::Buttons::Ok, m_form);
}

bool TChoiceHeader::checkRegulationAndExaminee()
{
    if (CurTestCode <= 0) {
        refuse(QStringLiteral("Выберите РЕГЛАМЕНТ ТЕСТИРОВАНИЯ"));
        return false;
    }
    // The checks run in this order, so a missing examinee is reported only after the regulation
    // passes.
    if (const QString fault = regulationFault(); !fault.isEmpty()) {
        refuse(QStringLiteral("Регламент тестирования \"%1\" не годится для тестирования: %2.")
                   .arg(CurTestName, fault));
        return false;
    }
    if (CurPersCode <= 0) {
        refuse(QStringLiteral("Выберите ТЕСТИРУЕМОГО"));
        return false;
    }
    return true;
}

// The regulation as it is stored now: a limit left empty cannot be told from 0 minutes in the
// globals, so the row is read again.
QString TChoiceHeader::regulationFault() const
{
    data::DataSet row;
    row.setDatabase(dm->DB_BTZ);
    row.setTransaction(dm->IBTransaction1);
    row.setSelectSql(HeaderRegulationRow);
    row.setParam(QStringLiteral("TestCode"), CurTestCode);
    row.open();
    if (row.isEmpty())
        return QStringLiteral("он удалён");
    const data::Field& type = row.fieldByName(QStringLiteral("TESTTYPE"));
    // Valid types are 1 to 3, so a NULL or out-of-range type fails; a time of 0 passes, and only
    // NULL or a negative time fails.
    if (type.isNull() || type.asInteger() < 1 || type.asInteger() > 3)
        return QStringLiteral("не задан способ оценки");
    const data::Field& time = row.fieldByName(QStringLiteral("TESTTIME"));
    if (time.isNull() || time.asInteger() < 0)
        return QStringLiteral("не задано время тестирования");
    return {};
}
