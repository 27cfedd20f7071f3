/*
 * Posts items of the editor's item dataset in three steps driven by the editor's events. The
 * grid's number-column handlers and editing(), inserting() and cancelled() record whether a number
 * was changed and the item's stored place and key. beforePost() checks the four number fields and
 * renumbers through QuestNumberLookup. write() commits the post, then countsChanged() compares the
 * written item with the stored place. m_stored and m_posted carry state from the edit through
 * beforePost to write and countsChanged.
 */
#include "QuestPost.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "ErrorBox.h"
#include "QuestNumberLookup.h"
#include "QuestRecord.h"
#include "UnitOfWork.h"
#include "dmMain.h"

#include <tuple>

namespace {

// The columns "Раздел", "Глава", "Параграф" and "№ п/п".
const QString NumberFields[] = {QStringLiteral("RAZDCODE"), QStringLiteral("GLAVACODE"),
                                QStringLiteral("PARACODE"), QStringLiteral("QUESTCODE")};

} // namespace

QuestPost::QuestPost(QWidget* form, data::DataSet* dstQuest)
    : m_form(form), m_quest(dstQuest),
      m_numbers(std::make_unique<bank::QuestNumberLookup>(dm->IBTransaction5))
{
}

QuestPost::~QuestPost() = default;

void QuestPost::watchNumberColumns(DBGrid* grid)
{
    for (const QString& field : NumberFields) {
        // The handler compares the field's value with the value the cell is about to write, so a
        // null on either side or any textual difference marks the edit; retyping the same value
        // leaves it unmarked.
        grid->columnByField(field)->setUpdateDataHandler([this, field](QVariant& value, bool&) {
            const data::Field& f = m_quest->fieldByName(field);
            if (f.isNull() || value.isNull() || f.asString() != value.toString())
                m_numberEdited = true;
        });
    }
}

void QuestPost::editing(const data::DataSetBase& items)
{
    m_stored = Stored{bank::placeOf(items), bank::keyOf(items)};
}

void QuestPost::inserting()
{
    m_stored.reset();
}

void QuestPost::cancelled()
{
    m_numberEdited = false;
}

void QuestPost::beforePost(data::DataSetBase& items)
{
    for (const QString& field : NumberFields) {
        if (items.fieldByName(field).isNull()) {
            dlg::message(dlg::ErrorCaption,
                         QStringLiteral("Поля \"Раздел\", \"Глава\", \"Параграф\" и \"№\" "
                                        "должны быть заполнены."),
                         dlg::Icon::Error, dlg::Buttons::Ok, m_form);
            // abortOperation() stops the post, so the numbering below never runs with an empty
            // field.
            data::abortOperation();
        }
    }
    const bank::QuestPlace posted = bank::placeOf(items);
    const bank::QuestPlace* stored = m_stored ? &m_stored->place : nullptr;
    // Kept before the flag is reset below, so a refused write can restore it and the re-post is
    // numbered again.
    const bool numberEdited = m_numberEdited;
    if (bank::needsNumbering(m_numberEdited, stored, posted)) {
        // The lookup asks its questions in this transaction and never starts it itself.
        dm->IBTransaction5->startIfInactive();
        const bank::NumberChoice choice =
            m_numbers->numberFor(posted, m_stored ? &m_stored->key : nullptr);
        // The message names the typed number, not the one chosen.
        if (choice.collided)
            dlg::message(dlg::NoticeCaption, bank::questCodeTakenMessage(posted.questCode),
                         dlg::Icon::Information, dlg::Buttons::Ok, m_form);
        // Written even when the choice equals the typed number.
        items.fieldByName(QStringLiteral("QUESTCODE")).setAsInteger(choice.questCode);
    }
    m_numberEdited = false;
    m_posted = {items.state() == data::DataSetBase::State::Insert, numberEdited};
}

bool QuestPost::write(const std::function<void(const bank::QuestKey&)>& dropAnswers)
{
    try {
        data::UnitOfWork work(dm->IBTransaction5, data::UnitOfWork::Begin::Join,
                              data::UnitOfWork::End::Retaining);
        // The answers of a type change go with the item's write, or not at all; a new item
        // has none.
        if (dropAnswers && !m_posted.insert && m_stored)
            dropAnswers(m_stored->key);
        // The answers are dropped before the item is applied, inside the same work, so a failure
        // in either leaves both uncommitted.
        work.apply(*m_quest);
        work.commit();
        return true;
    } catch (const std::exception& error) {
        // The item is in edit again with every value it was posted with, its picture too.
        try {
            // A failure here is swallowed so that the database's original error is the one shown.
            m_quest->takeBackPost();
        } catch (const std::exception&) {
        }
        m_numberEdited = m_posted.numberEdited;
        dlg::showError(error, m_form, dlg::RecordNotSaved);
    }
    return false;
}

bool QuestPost::countsChanged() const
{
    // A new item always changes counts; the same holds when no stored place was kept.
    if (m_posted.insert || !m_stored)
        return true;
    const auto pairOf = [](const bank::QuestAddress& a) {
        return std::tie(a.temaCode, a.temaLevel, a.docCode, a.docLevel);
    };
    // Only the theme-document pair is compared: a move between sections, chapters or paragraphs
    // keeps the counts. Stored theme 3, document 5 against current theme 3, document 6 gives true.
    return pairOf(bank::placeOf(*m_quest).address) != pairOf(m_stored->place.address);
}
