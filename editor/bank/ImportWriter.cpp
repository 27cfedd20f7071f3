/*
 * Writes parsed items into Quest and Answer inside one unit of work joined to the caller's
 * transaction. writeImport opens the unit and builds a Writer, which prepares both insert
 * statements once, binds the values fixed for the whole import and reads the largest item numbers
 * of the target pair. Writer::write then binds each item's values, inserts it, reads back its
 * generated key and inserts its answers under that key. Writer::line follows the line being
 * written, so the catch in writeImport can name it.
 */
#include "ImportWriter.h"

#include "AnswerRules.h"
#include "ErrorBox.h"
#include "FbError.h"
#include "FbStatement.h"
#include "QuestNumberLookup.h"
#include "RussianPlural.h"
#include "UnitOfWork.h"

#include <QHash>

namespace bank {

namespace {

// A new item with its key from the generator, returned; an answer of it.
const QString InsertQuestSql =
    QStringLiteral("insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode,"
                   " DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText,"
                   " HelpFile) values (gen_id(GN_SYSQUESTCODE, 1), :SysQuestLevel, :TemaCode,"
                   " :TemaLevel, :DocCode, :DocLevel, :RazdCode, :GlavaCode, :ParaCode, :QuestCode,"
                   " :QuestType, :QuestText, :HelpFile) returning SysQuestCode");
// Every column is bound on each answer; the columns that do not belong to the item's type are
// bound to a null QVariant.
const QString InsertAnswerSql =
    QStringLiteral("insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct,"
                   " AnsType, AnsNumber, Prec) values (:SysQuestCode, :SysQuestLevel, :AnsCode,"
                   " :AnsText, :Correct, :AnsType, :AnsNumber, :Prec)");

class Writer
{
public:
    // m_last is filled once, in the initializer list, before any insert, so numbering follows only
    // the numbers stored before the import plus those given out here.
    Writer(fb::Transaction* transaction, const TemaDocPair& target, int level)
        : m_target(target), m_level(level), m_quest(transaction), m_answer(transaction),
          m_last(QuestNumberLookup(transaction).largestOfPair(target))
    {
        m_quest.prepare(InsertQuestSql);
        m_quest.setParam(QStringLiteral("SysQuestLevel"), level);
        m_quest.setParam(QStringLiteral("TemaCode"), target.temaCode);
        m_quest.setParam(QStringLiteral("TemaLevel"), target.temaLevel);
        m_quest.setParam(QStringLiteral("DocCode"), target.docCode);
        m_quest.setParam(QStringLiteral("DocLevel"), target.docLevel);
        m_answer.prepare(InsertAnswerSql);
        m_answer.setParam(QStringLiteral("SysQuestLevel"), level);
    }

    // The line being written, for an error.
    int line = 0;

    // Example: an address whose largest stored number is 7 gives its next imported items 8, 9,
    // ...; an address not in m_last starts at 1.
    QuestKey write(const ImportItem& item)
    {
        line = item.line;
        const QuestAddress address{m_target.temaCode, m_target.temaLevel, m_target.docCode,
                                   m_target.docLevel, item.razdCode,      item.glavaCode,
                                   item.paraCode};
        // A reference into the hash, so ++last writes the new number back for the next item of the
        // same address.
        int& last = m_last[address]; // 0 for an address that holds no item
        m_quest.setParam(QStringLiteral("RazdCode"), item.razdCode);
        m_quest.setParam(QStringLiteral("GlavaCode"), item.glavaCode);
        m_quest.setParam(QStringLiteral("ParaCode"), item.paraCode);
        m_quest.setParam(QStringLiteral("QuestCode"), ++last);
        m_quest.setParam(QStringLiteral("QuestType"), item.questType);
        m_quest.setParam(QStringLiteral("QuestText"), item.questText);
        m_quest.setParam(QStringLiteral("HelpFile"), item.helpFile);
        m_quest.execute();
        // Column 0 of the result is the SysQuestCode from the insert's returning clause.
        const QuestKey key{m_quest.value(0).toInt(), m_level};

        // Bound once per item and shared by all its answers.
        m_answer.setParam(QStringLiteral("SysQuestCode"), key.sysQuestCode);
        const bool numeric = item.questType == qtNumeric;
        for (int i = 0; i < item.answers.size(); ++i) {
            const ImportAnswer& a = item.answers.at(i);
            // Moves to the answer's own line, so a failing answer insert names that line rather
            // than the item's.
            line = a.line;
            // Numbered by position, so a numeric item's answer from its own line gets AnsCode 1.
            m_answer.setParam(QStringLiteral("AnsCode"), i + 1);
            m_answer.setParam(QStringLiteral("AnsText"), numeric ? QVariant() : a.text);
            m_answer.setParam(QStringLiteral("Correct"), numeric ? QVariant() : a.correct);
            m_answer.setParam(QStringLiteral("AnsType"),
                              item.questType == qtMatching ? QVariant(a.side) : QVariant());
            m_answer.setParam(QStringLiteral("AnsNumber"),
                              numeric ? QVariant(a.number) : QVariant());
            m_answer.setParam(QStringLiteral("Prec"), numeric ? QVariant(a.prec) : QVariant());
            m_answer.execute();
        }
        return key;
    }

private:
    TemaDocPair m_target;
    int m_level;
    fb::Statement m_quest;
    fb::Statement m_answer;
    // Keyed by the full address of theme, document, section, chapter and paragraph.
    QHash<QuestAddress, int> m_last; // the last number of each address, stored or given here
};

} // namespace

ImportOutcome writeImport(fb::Transaction* transaction, const TemaDocPair& target, int level,
                          const QList<ImportItem>& items,
                          const std::function<bool(qsizetype)>& progress)
{
    ImportOutcome outcome;
    // Outside the unit: an error names the line the writer stood on.
    std::optional<Writer> writer;
    try {
        data::UnitOfWork work(transaction, data::UnitOfWork::Begin::Join);
        // Built inside the try, so a failure in prepare or in the number lookup is caught with
        // writer still empty and the line set to 0.
        writer.emplace(transaction, target, level);
        for (qsizetype i = 0; i < items.size(); ++i) {
            outcome.last = writer->write(items.at(i));
            // progress receives the count of items written so far, from 1.
            if (progress && !progress(i + 1))
                return ImportOutcome{0, std::nullopt, std::nullopt, true}; // the unit rolls back
        }
        writer.reset();
        work.commit();
        // stored is set only after a successful commit.
        outcome.stored = int(items.size());
    } catch (const fb::Error& e) {
        const int line = writer ? writer->line : 0;
        // What was not done, and why where the database says (a lost connection, a key
        // taken), before its own text.
        QString message = dlg::errorMessage(e, QStringLiteral("Импорт не выполнен."));
        if (line > 0)
            message += QStringLiteral("\r\n Строка ") + QString::number(line);
        // The error outcome clears stored and last, so it carries no key.
        outcome = ImportOutcome{0, std::nullopt, ImportError{line, message}, false};
    }
    return outcome;
}

// The verb and the counted noun are each chosen from three given word forms according to stored.
QString importDoneMessage(int stored)
{
    return QStringLiteral("В БД успешно %1 %2.")
        .arg(pluralForm(stored, QStringLiteral("внесён"), QStringLiteral("внесено"),
                        QStringLiteral("внесено")),
             countOf(stored, QStringLiteral("вопрос"), QStringLiteral("вопроса"),
                     QStringLiteral("вопросов")));
}

} // namespace bank
