/*
 * Builds and drives the answer pages of the item editor. Three cached answer sets are made details
 * of the item source dsQuest, and each gets the same key-based refresh, insert, modify and delete
 * statements; four grids and the numeric panel show them through three data sources. The hooks set
 * in answerDataSet carry every edit: a new row gets the item key, a number and a side, a post
 * checks required fields and a retyped number and then applies and commits, and a cancel or a
 * declined delete rolls back. m_ansNumberEdited, m_storedAnsCode and m_deleteConfirmed pass state
 * from one hook to the next in the order the set calls them.
 */
#include "QuestAnswers.h"

#include "AnswerRules.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Dialogs.h"
#include "EditGrid.h"
#include "ErrorBox.h"
#include "LevelRule.h"
#include "MatchingSide.h"
#include "NumericAnswer.h"
#include "QuestRecord.h"
#include "SqlCommand.h"
#include "dmMain.h"

#include <QScopedValueRollback>
#include <tuple>

namespace {

// Every answer of the item :SysQuestCode, :SysQuestLevel; its statements and its associations
// by their numbers; the stored numbers and marks; the delete of them all.
const QString AnswerSelect = QStringLiteral(
    "select * from Answer where SysQuestCode = :SysQuestCode and SysQuestLevel = :SysQuestLevel"
    " order by SysQuestCode, AnsCode");
const QString AnsStatementSelect = QStringLiteral(
    "select * from Answer where SysQuestCode = :SysQuestCode and SysQuestLevel = :SysQuestLevel"
    " and AnsType = 1 order by AnsCode");
const QString AnsAssociativeSelect = QStringLiteral(
    "select * from Answer where SysQuestCode = :SysQuestCode and SysQuestLevel = :SysQuestLevel"
    " and AnsType = 2 order by AnsCode");
// Read by storedAnswers by column position, so AnsCode must stay first and Correct second.
const QString StoredAnswersSql = QStringLiteral(
    "select AnsCode, Correct from Answer where SysQuestCode = :SysQuestCode and SysQuestLevel ="
    " :SysQuestLevel order by AnsCode");
// Run by deleteAll through m_deleteAll, which neither commits nor rolls back.
const QString DeleteAnswersSql = QStringLiteral(
    "delete from Answer where SysQuestCode = :SysQuestCode and SysQuestLevel = :SysQuestLevel");

// The writes of an answer, by its key (SysQuestCode, SysQuestLevel, AnsCode).
const QString AnswerRefresh = QStringLiteral(
    "select * from Answer where ANSCODE = :ANSCODE and SYSQUESTCODE = :SYSQUESTCODE and "
    "SysQuestLevel = :SYSQUESTLEVEL");
const QString AnswerInsert = QStringLiteral(
    "insert into Answer (ANSCODE, ANSTEXT, CORRECT, SYSQUESTCODE, SYSQUESTLEVEL, ANSTYPE, "
    "ANSNUMBER, PREC) values (:ANSCODE, :ANSTEXT, :CORRECT, :SYSQUESTCODE, :SYSQUESTLEVEL, "
    ":ANSTYPE, :ANSNUMBER, :PREC)");
// The where clause matches on the OLD_ key values, so a row whose ANSCODE was renumbered is
// updated under the number it was stored with.
const QString AnswerModify = QStringLiteral(
    "update Answer set ANSCODE = :ANSCODE, ANSTEXT = :ANSTEXT, CORRECT = :CORRECT, SYSQUESTCODE "
    "= :SYSQUESTCODE, SYSQUESTLEVEL = :SYSQUESTLEVEL, ANSTYPE = :ANSTYPE, ANSNUMBER = "
    ":ANSNUMBER, PREC = :PREC where ANSCODE = :OLD_ANSCODE and SYSQUESTCODE = :OLD_SYSQUESTCODE "
    "and SysQuestLevel = :OLD_SYSQUESTLEVEL");
const QString AnswerDelete = QStringLiteral(
    "delete from Answer where ANSCODE = :OLD_ANSCODE and SYSQUESTCODE = :OLD_SYSQUESTCODE and "
    "SysQuestLevel = :OLD_SYSQUESTLEVEL");

// Binds the item key to the two parameters shared by the item-scoped selects.
void setItemParams(data::DataSet& dataSet, const bank::QuestKey& item)
{
    dataSet.setParam(QStringLiteral("SysQuestCode"), item.sysQuestCode);
    dataSet.setParam(QStringLiteral("SysQuestLevel"), item.sysQuestLevel);
}

} // namespace

QuestAnswers::QuestAnswers(QWidget* form, const Pages& pages, data::DataSet* dstQuest,
                           data::DataSource* dsQuest, std::function<int()> currentType)
    : QObject(form), m_form(form), m_pages(pages), m_quest(dstQuest),
      m_currentType(std::move(currentType))
{
    dstAnswer = answerDataSet("dstAnswer", AnswerSelect);
    dstAnsStatement = answerDataSet("dstAnsStatement", AnsStatementSelect);
    dstAnsAssociative = answerDataSet("dstAnsAssociative", AnsAssociativeSelect);
    // All three sets become details of dsQuest, the item source.
    for (data::DataSet* ds : {dstAnswer, dstAnsStatement, dstAnsAssociative})
        ds->setMasterSource(dsQuest);
    dsAnswer = new data::DataSource(dstAnswer, form);
    dsAnswer->setObjectName(QStringLiteral("dsAnswer"));
    dsAnsStatement = new data::DataSource(dstAnsStatement, form);
    dsAnsStatement->setObjectName(QStringLiteral("dsAnsStatement"));
    dsAnsAssociative = new data::DataSource(dstAnsAssociative, form);
    dsAnsAssociative->setObjectName(QStringLiteral("dsAnsAssociative"));
    // Auto-edit is off on every source, so typing alone does not start an edit; each state change
    // goes to dsAnswerDataChange with the source's own set.
    for (data::DataSource* source : {dsAnswer, dsAnsStatement, dsAnsAssociative}) {
        source->setAutoEdit(false);
        connect(source, &data::DataSource::stateChanged, this,
                [this, source] { dsAnswerDataChange(source->dataSet()); });
    }

    // One command, reused by every deleteAll call, on the same database and transaction as the
    // answer sets.
    m_deleteAll = new data::SqlCommand(this);
    m_deleteAll->setDatabase(dm->DB_BTZ);
    m_deleteAll->setTransaction(dm->IBTransaction5);
    m_deleteAll->setSql(DeleteAnswersSql);

    // The grids need the sources, so they are set up after them; NumericAnswer shares dsAnswer
    // with the choice and sequence grids.
    setupGrids();
    m_number = new NumericAnswer(pages.pnlNumber, pages.navNumber, pages.edAnsNumber, pages.edPrec,
                                 dsAnswer);
}

data::DataSet* QuestAnswers::answerDataSet(const char* name, const QString& select)
{
    // Only the select differs between the three sets; all share the write statements and hooks, so
    // each hook tells the sets apart by comparing the set's address with the members.
    auto* ds = new data::DataSet(m_form);
    ds->setObjectName(QLatin1String(name));
    ds->setDatabase(dm->DB_BTZ);
    ds->setTransaction(dm->IBTransaction5);
    // With cached updates, a post or delete is held by the set until the post and delete hooks
    // call data::applyAndCommit.
    ds->setCachedUpdates(true);
    ds->setStatements({select, AnswerRefresh, AnswerInsert, AnswerModify, AnswerDelete});
    ds->setOnNewRecord([this](data::DataSetBase& d) { dstAnswerAfterInsert(d); });
    ds->setBeforeEdit([this](data::DataSetBase& d) {
        // Keeps the number the row had before this edit, so the post check can tell the row's own
        // number from one held by another answer.
        m_storedAnsCode = d.fieldByName(QStringLiteral("ANSCODE")).asInteger();
    });
    // A new row has no stored number, and the reset keeps an earlier edit's number from being
    // taken for it.
    ds->setBeforeInsert([this](data::DataSetBase&) { m_storedAnsCode.reset(); });
    ds->setBeforePost([this](data::DataSetBase& d) { dstAnswerBeforePost(d); });
    ds->setAfterPost([this](data::DataSetBase& d) { dstAnswerAfterPost(d); });
    ds->setAfterCancel([this](data::DataSetBase& d) { dstAnswerAfterCancel(d); });
    ds->setBeforeDelete([this](data::DataSetBase& d) { dstAnswerBeforeDelete(d); });
    ds->setAfterDelete([this](data::DataSetBase& d) { dstAnswerAfterDelete(d); });
    return ds;
}

void QuestAnswers::setupGrids()
{
    // Every grid gets the ANSCODE column with a count footer, so its footer shows how many answers
    // it lists.
    const auto numberColumn = [](DBGrid* g, const QString& title) -> DBGridColumn& {
        auto& c = g->addColumn(QStringLiteral("ANSCODE"), title);
        c.setFooter(DBGridColumn::Footer::Count);
        c.setWidth(90);
        return c;
    };
    const auto hiddenCode = [](DBGrid* g) {
        g->addColumn(QStringLiteral("SYSQUESTCODE")).setVisible(false);
    };

    DBGrid* choice = m_pages.ehAnswerList;
    setupEditGrid(choice, dsAnswer);
    // The choice grid shows the number read-only; of the four grids, only the sequence grid lets
    // it be retyped.
    numberColumn(choice, QStringLiteral("№ п/п")).setReadOnly(true);
    choice->addColumn(QStringLiteral("ANSTEXT"), QStringLiteral("Ответ")).setWidth(600);
    auto& correct = choice->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Верно?"));
    correct.setPickList({QStringLiteral("Верно"), QStringLiteral("Неверно")});
    correct.setKeyList({QStringLiteral("1"), QStringLiteral("0")});
    hiddenCode(choice);

    DBGrid* sequence = m_pages.ehAnsSequence;
    setupEditGrid(sequence, dsAnswer);
    numberColumn(sequence, QStringLiteral("№ в послед."))
        .setUpdateDataHandler([this](QVariant& value, bool&) {
            const data::Field& f = dstAnswer->fieldByName(QStringLiteral("ANSCODE"));
            if (f.isNull() || value.isNull() || f.asString() != value.toString())
                m_ansNumberEdited = true;
        });
    sequence->addColumn(QStringLiteral("ANSTEXT"), QStringLiteral("Ответ")).setWidth(600);
    sequence->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Верно?")).setVisible(false);
    hiddenCode(sequence);

    // The two matching grids are set up alike: three-line rows, a read-only number, the side's
    // text headed by the side's name, and the match code in CORRECT.
    for (auto [g, source, title] :
         {std::tuple{m_pages.ehAnsStatement, dsAnsStatement, matchingSideName(msStatement)},
          std::tuple{m_pages.ehAnsAssociative, dsAnsAssociative,
                     matchingSideName(msAssociation)}}) {
        setupEditGrid(g, source);
        g->setRowLines(3);
        numberColumn(g, QStringLiteral("№ п/п")).setReadOnly(true);
        g->addColumn(QStringLiteral("ANSTEXT"), title).setWidth(250);
        g->dataSet()->requireField(QStringLiteral("ANSTEXT"), title);
        g->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Код соотв."));
        hiddenCode(g);
    }

    // Grey for an item below CurLevel and while the item is edited; the sequence grid keeps
    // the default pointer.
    for (DBGrid* g : grids()) {
        // Only the sequence grid is left without editPointer marking.
        const bool pointer = g != m_pages.ehAnsSequence;
        g->setCellParamsHandler([this, g, pointer](DBGridCellParams& p) {
            if (bank::belowCurLevel(*m_quest) || g->isReadOnly())
                p.foreground = LevelRule::greyText();
            if (pointer)
                editPointer(g, p);
        });
    }
    // Only the two matching grids watch for entry, because there a row of one side can stay in
    // edit while the user moves to the other side.
    connect(m_pages.ehAnsStatement, &DBGrid::gridEntered, this,
            [this] { answerGridEntered(m_pages.ehAnsStatement); });
    connect(m_pages.ehAnsAssociative, &DBGrid::gridEntered, this,
            [this] { answerGridEntered(m_pages.ehAnsAssociative); });
}

QList<DBGrid*> QuestAnswers::grids() const
{
    return {m_pages.ehAnswerList, m_pages.ehAnsSequence, m_pages.ehAnsStatement,
            m_pages.ehAnsAssociative};
}

void QuestAnswers::open()
{
    for (data::DataSet* ds : {dstAnswer, dstAnsStatement, dstAnsAssociative})
        ds->open();
}

void QuestAnswers::close()
{
    for (data::DataSet* ds : {dstAnswer, dstAnsStatement, dstAnsAssociative})
        ds->close();
}

void QuestAnswers::reopen()
{
    for (data::DataSet* ds : {dstAnsStatement, dstAnsAssociative, dstAnswer}) {
        ds->close();
        ds->open();
    }
}

bool QuestAnswers::editing() const
{
    return dstAnswer->isEditing() || dstAnsStatement->isEditing() || dstAnsAssociative->isEditing();
}

void QuestAnswers::cancelEdits()
{
    for (data::DataSet* ds : {dstAnswer, dstAnsStatement, dstAnsAssociative})
        if (ds->isEditing())
            ds->cancel();
}

void QuestAnswers::followItem(bool locked, bool itemEditing)
{
    // The three operations are offered together while the item is unlocked, and a locked item gets
    // an empty set of operations.
    const DBGrid::Operations all = DBGrid::Operations(DBGrid::Operation::Insert) |
                                   DBGrid::Operation::Update | DBGrid::Operation::Delete;
    for (DBGrid* g : grids()) {
        g->setAllowedOperations(locked ? DBGrid::Operations() : all);
        // Typing in a grid is turned off unless the item itself is being edited, whatever the
        // lock.
        if (!itemEditing)
            g->setEditing(false);
    }
}

void QuestAnswers::followLevel()
{
    m_number->followLevel(bank::belowCurLevel(*m_quest));
}

void QuestAnswers::lock(bool locked)
{
    for (DBGrid* g : grids()) {
        g->setReadOnly(locked);
        // Repaints at once so the cell handler's grey text follows the new read-only state.
        g->view()->viewport()->update();
    }
    m_number->lock(locked, bank::belowCurLevel(*m_quest));
}

void QuestAnswers::clearSortMarks()
{
    for (DBGrid* g : grids())
        g->clearSortMarks();
}

void QuestAnswers::deleteAll(const bank::QuestKey& item)
{
    // The caller's transaction decides whether this delete stands.
    m_deleteAll->setParam(QStringLiteral("SysQuestCode"), item.sysQuestCode);
    m_deleteAll->setParam(QStringLiteral("SysQuestLevel"), item.sysQuestLevel);
    m_deleteAll->execute();
}

QList<std::pair<int, int>> QuestAnswers::storedAnswers()
{
    // A separate set, not a detail of the item, reads what is stored for the current item, apart
    // from the rows held in the grid sets.
    data::DataSet list;
    list.setDatabase(dm->DB_BTZ);
    list.setTransaction(dm->IBTransaction5);
    list.setSelectSql(StoredAnswersSql);
    setItemParams(list, bank::keyOf(*m_quest));
    list.open();
    QList<std::pair<int, int>> rows;
    // A null value comes through toInt as 0.
    for (int row = 0; row < list.recordCount(); ++row)
        rows << std::pair{list.valueAt(row, 0).toInt(), list.valueAt(row, 1).toInt()};
    list.close();
    return rows;
}

QList<int> QuestAnswers::storedAnsCodes()
{
    QList<int> codes;
    for (const auto& [code, correct] : storedAnswers())
        codes << code;
    return codes;
}

void QuestAnswers::dstAnswerAfterInsert(data::DataSetBase& DataSet)
{
    // recordCount less one is passed to bank::newAnsCode as the count of rows before the new one,
    // together with the numbers already stored.
    const int rowsBefore = DataSet.recordCount() - 1;
    const bank::QuestKey key = bank::keyOf(*m_quest);
    DataSet.fieldByName(QStringLiteral("SYSQUESTCODE")).setAsInteger(key.sysQuestCode);
    DataSet.fieldByName(QStringLiteral("SYSQUESTLEVEL")).setAsInteger(key.sysQuestLevel);
    DataSet.fieldByName(QStringLiteral("ANSCODE"))
        .setAsInteger(bank::newAnsCode(rowsBefore, storedAnsCodes()));
    // A new answer starts as not correct.
    DataSet.fieldByName(QStringLiteral("CORRECT")).setAsInteger(0);
    // ANSTYPE is set only for a matching item: a row added in the statement set gets msStatement,
    // and a row added in any other set, dstAnswer included, gets msAssociation.
    if (m_currentType() == qtMatching)
        DataSet.fieldByName(QStringLiteral("ANSTYPE"))
            .setAsInteger(&DataSet == dstAnsStatement ? msStatement : msAssociation);
}

void QuestAnswers::dstAnswerBeforePost(data::DataSetBase& DataSet)
{
    // What makes an answer: its text, or for a numeric item its expected value.
    if (&DataSet == dstAnswer) {
        // For dstAnswer exactly one field is required: ANSNUMBER for a numeric item, ANSTEXT for
        // any other type.
        const bool numeric = m_currentType() == qtNumeric;
        DataSet.requireField(QStringLiteral("ANSTEXT"), QStringLiteral("Ответ"), !numeric);
        DataSet.requireField(QStringLiteral("ANSNUMBER"), QStringLiteral("Эталон"), numeric);
    }
    // The number check runs only after the sequence grid flagged a retyped number.
    if (!m_ansNumberEdited)
        return;
    data::Field& code = DataSet.fieldByName(QStringLiteral("ANSCODE"));
    const int typed = code.asInteger();
    // own points at the row's stored number while editing and is null while inserting, as the
    // before-edit and before-insert hooks left it.
    const int* own = m_storedAnsCode ? &*m_storedAnsCode : nullptr;
    const bank::AnsCodeChoice choice = bank::chooseAnsCode(typed, own, storedAnsCodes());
    // A taken number is reported to the user, and whatever bank::chooseAnsCode picked is stored;
    // the flag is then cleared so the next post is not checked.
    if (choice.collided)
        dlg::message(dlg::NoticeCaption, bank::ansCodeTakenMessage(typed), dlg::Icon::Information,
                     dlg::Buttons::Ok, m_form);
    code.setAsInteger(choice.ansCode);
    m_ansNumberEdited = false;
}

void QuestAnswers::dstAnswerAfterPost(data::DataSetBase& DataSet)
{
    try {
        // The post is written and committed at once; on failure the error is shown and the choice
        // check below is skipped.
        data::applyAndCommit(DataSet);
    } catch (const std::exception& error) {
        dlg::showError(error, m_form);
        return;
    }
    const int type = m_currentType();
    // Count and sum of Correct are taken only for a choice item at CurLevel with answers; three
    // answers marked 1, 0, 0 give count 3 and sum 1 for bank::choiceAnswersWarning.
    if (type != qtChoice || DataSet.isEmpty() || bank::belowCurLevel(*m_quest))
        return;
    int count = 0;
    int sum = 0;
    for (const auto& [code, correct] : storedAnswers()) {
        ++count;
        sum += correct;
    }
    const QString warning = bank::choiceAnswersWarning(type, count, sum);
    if (!warning.isEmpty())
        dlg::message(dlg::WarningCaption, warning, dlg::Icon::Information, dlg::Buttons::Ok,
                     m_form);
}

void QuestAnswers::dstAnswerAfterCancel(data::DataSetBase& DataSet)
{
    data::cancelAndRollback(DataSet);
    // Dropping the flag here keeps a retyped number of the cancelled row from triggering the check
    // on a later post.
    m_ansNumberEdited = false;
}

void QuestAnswers::dstAnswerBeforeDelete(data::DataSetBase& DataSet)
{
    // This hook does not stop the delete; the reply waits in m_deleteConfirmed for
    // dstAnswerAfterDelete.
    m_deleteConfirmed = dlg::ask(dlg::WarningCaption,
                                 QStringLiteral("Удалить\r\n\"") +
                                     DataSet.fieldByName(QStringLiteral("ANSTEXT")).asString() +
                                     QStringLiteral("\"?"),
                                 dlg::Icon::Question, m_form);
}

// A declined or refused delete brings the answer back with the cursor on it, so that the next
// "–" aims at the same answer.
void QuestAnswers::dstAnswerAfterDelete(data::DataSetBase& DataSet)
{
    if (!m_deleteConfirmed) {
        data::cancelAndRollback(DataSet);
        return;
    }
    // The bookmark is taken before the apply and is used afterwards only if it still names a row.
    const data::Bookmark mark = DataSet.bookmark();
    try {
        data::applyAndCommit(DataSet);
    } catch (const std::exception& error) {
        dlg::showError(error, m_form);
        return;
    }
    if (!mark.isNull() && DataSet.bookmarkValid(mark))
        DataSet.gotoBookmark(mark);
}

void QuestAnswers::dsAnswerDataChange(data::DataSetBase* DataSet)
{
    // When a set leaves edit, typing is turned off in every grid, not only in that set's grid.
    if (DataSet && !DataSet->isEditing())
        for (DBGrid* g : grids())
            g->setEditing(false);
}

// The other side's row left in edit is settled as any leave settles it: one nobody typed into
// is dropped, a typed one posted. A post refused (a side without its text, a write the database
// refused) keeps the row with what was typed, and the keyboard goes back to it. The focus moves
// of the refusal (its box, the way back) enter no grid meanwhile.
void QuestAnswers::answerGridEntered(DBGrid* entered)
{
    // The grid being left is the other matching side, whose set may hold the row in edit.
    DBGrid* left =
        entered == m_pages.ehAnsStatement ? m_pages.ehAnsAssociative : m_pages.ehAnsStatement;
    data::DataSetBase* other = left->dataSet();
    if (m_settlingSide || !other->isEditing())
        return;
    // The rollback restores the flag on every way out, including the early return and the error
    // path.
    const QScopedValueRollback settling(m_settlingSide, true);
    // Pushes what is still in the left grid's cell editor into the row before the row is settled.
    left->commitEditor();
    try {
        // If checkBrowseMode returns true and the set is out of edit, the entered grid keeps the
        // focus; in every other case the keyboard goes back to the left grid.
        if (other->checkBrowseMode() && !other->isEditing())
            return;
        left->setFocus(Qt::OtherFocusReason);
    } catch (const std::exception& error) {
        // Back on the row before the box, which gives the keyboard back where it was.
        left->setFocus(Qt::OtherFocusReason);
        dlg::showError(error, m_form, dlg::RecordNotSaved);
    }
}
