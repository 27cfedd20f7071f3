/*
 * ProtHost connects to the database at a given path, builds one transaction on that connection and
 * makes it the default. It hands both out through the TestHost overrides. The prot helpers fill
 * the protocol tables, and each statement goes through testenv::execute with positional
 * parameters. A suite's rows are built from Protocol, Question and Answer values whose defaults
 * cover the columns a test does not set.
 */
#pragma once

// A fresh protocol database (demo content plus the rows a suite adds) behind a test host
// whose DB_Prot and its Protocols transaction are real, as the programs' data modules have
// them.
#include "FbDatabase.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "FreshDb.h"
#include "SqlRows.h"
#include "TestHost.h"

#include <QStringList>
#include <QVariant>
#include <memory>

class ProtHost : public TestHost
{
public:
    // m_db is declared before m_tr, so the connection exists before the transaction is built on
    // it.
    explicit ProtHost(const QString& path)
        : m_db(FreshDb::connect(path)), m_tr(std::make_unique<fb::Transaction>(m_db.get()))
    {
        m_db->setDefaultTransaction(m_tr.get());
    }
    ~ProtHost() override
    {
        // Teardown runs in reverse order: the transaction is released before the connection is
        // closed.
        m_tr.reset();
        m_db->disconnect();
    }

    fb::Database* DB_Prot() override { return m_db.get(); }
    fb::Transaction* transaction(TransactionKind transactionKind) override
    {
        // Only TransactionKind::Protocols gets a transaction; every other kind gets nullptr.
        return transactionKind == TransactionKind::Protocols ? m_tr.get() : nullptr;
    }

private:
    std::unique_ptr<fb::Database> m_db;
    std::unique_ptr<fb::Transaction> m_tr;
};

namespace prot {

// Runs one statement with positional values (:p0, :p1, ...) in its own committed transaction.
inline void run(fb::Database& db, const QString& sql, const QVariantList& values = {})
{
    QVariantMap params;
    // Each value becomes parameter p followed by its index. For example, values {7, "x"} give p0 =
    // 7 and p1 = "x", matching :p0 and :p1 in the statement.
    for (int i = 0; i < values.size(); ++i)
        params.insert(QStringLiteral("p%1").arg(i), values.at(i));
    testenv::execute(db, sql, params);
}

struct Protocol
{
    int code = 0;
    double mark = 0;
    int testType = 1;
    int showNextDate = 0;
    QString nextDate = QString();
    int flQCardSet = 0;
    QString examiner = QStringLiteral("Председатель: Петров П. П.");
};

// The parameter order follows the placeholders: p0 code, p1 "Работник <code>", p2 flQCardSet, p3
// testType, p4 examiner, p5 mark, p6 showNextDate, p7 nextDate. All other columns are fixed in the
// statement.
inline void addProtocol(fb::Database& db, const Protocol& p)
{
    run(db,
        "insert into Protocol (ProtCode, CurDate, FIO, FirmName, PostName, ProgName, "
        "QCardName, flQCardSet, TestName, TestType, Correct, Wrong, Missed, Examiner, TestTime, "
        "QuestCnt, Mark, ShowNextDate, NextDate, TestBegin, TestEnd, TestInterval) values (:p0, "
        "'2025-06-01', :p1, 'Цех', 'Слесарь', 'Программа', 'Билет', :p2, 'Регламент', :p3, 1, "
        "0, 0, :p4, 5, 2, :p5, :p6, :p7, '2025-06-01 09:00:00', '2025-06-01 09:05:00', "
        "'1899-12-30 00:05:00')",
        {p.code, QStringLiteral("Работник %1").arg(p.code), p.flQCardSet, p.testType, p.examiner,
         p.mark, p.showNextDate, p.nextDate});
}

struct Question
{
    int prot = 0;
    int code = 0;
    int type = 1;
    int correct = 1;
    QString helpFile = QString();
    QString pictFile = QString();
    int tema = 1;
    int doc = 1;
};

// SysQuestLevel, TemaLevel and DocLevel are always 1, and QuestText is "Вопрос <code>".
inline void addQuestion(fb::Database& db, const Question& q)
{
    run(db,
        "insert into ProtQuest (ProtCode, SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, "
        "DocCode, DocLevel, QuestText, HelpFile, PictFile, QuestType, Correct, Ball, CorrAnsCnt, "
        "SelAnsCnt, SelCorrAnsCnt) values (:p0, :p1, 1, :p2, 1, :p3, 1, :p4, :p5, :p6, :p7, :p8, "
        "1, 1, 1, 1)",
        {q.prot, q.code, q.tema, q.doc, QStringLiteral("Вопрос %1").arg(q.code), q.helpFile,
         q.pictFile, q.type, q.correct});
}

struct Answer
{
    int prot = 0;
    int quest = 0;
    int code = 0;
    int ansType = 0; // 0: no matching side (stored as null)
    int ansNum = 1;
    int flSelAns = 1;
    int flSelCorrAns = 1;
    int correct = 0;
};

inline void addAnswer(fb::Database& db, const Answer& a)
{
    run(db,
        "insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, "
        "AnsType, AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, "
        "AnsNumPrec) values (:p0, :p1, 1, :p2, :p3, :p4, :p5, :p6, 1, :p7, :p8, 40, 42, 5)",
        {a.prot, a.quest, a.code, QStringLiteral("Ответ %1").arg(a.code), a.correct,
         a.ansType ? QVariant(a.ansType) : QVariant(), a.ansNum, a.flSelAns, a.flSelCorrAns});
}

inline void addThemeAndDocument(fb::Database& db, int prot)
{
    // Neither insert lists its columns, so the values must follow each table's column order.
    run(db, "insert into ProtTema values (:p0, 1, 1, 'Тема')", {prot});
    run(db, "insert into ProtDoc values (:p0, 1, 1, 1, 1, 'Документ')", {prot});
}

} // namespace prot
