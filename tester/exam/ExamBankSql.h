#pragma once

// The statements the examination build reads the question bank with, each prepared once.

// The candidates of one theme and document: the programme's items there, in the server's
// order.
inline constexpr const char* ExamCandidateSql =
    "select q.SysQuestCode, q.SysQuestLevel from Quest q"
    " where q.DocCode = :DocCode and q.DocLevel = :DocLevel"
    " and q.TemaCode = :TemaCode and q.TemaLevel = :TemaLevel"
    " and exists (select * from QuestProg qp where qp.ProgCode = :ProgCode"
    " and qp.ProgLevel = :ProgLevel and qp.SysQuestCode = q.SysQuestCode"
    " and qp.SysQuestLevel = q.SysQuestLevel)";

// The items of a ticket, in the server's order.
inline constexpr const char* ExamTicketSql =
    "select SysQuestCode, SysQuestLevel from QCardList"
    " where QCardSetCode = :QCardSetCode and QCardCode = :QCardCode";

// One item with the names of its document and theme.
inline constexpr const char* ExamQuestSql =
    "select q.TemaCode, q.TemaLevel, q.SysQuestCode, q.SysQuestLevel, q.QuestText,"
    " q.QuestType, q.HelpFile, q.PictFile, q.PictBody, q.PictComment, d.DocName, q.DocCode,"
    " q.DocLevel, t.TemaName from Quest q"
    " left join Doc d on d.DocCode = q.DocCode and d.DocLevel = q.DocLevel"
    " left join Tema t on t.TemaCode = q.TemaCode and t.TemaLevel = q.TemaLevel"
    " where q.SysQuestCode = :SysQuestCode and q.SysQuestLevel = :SysQuestLevel";

// One item's answers.
inline constexpr const char* ExamAnswerSql =
    "select AnsCode, AnsText, Correct, AnsType, AnsNumber, Prec"
    " from Answer where SysQuestCode = :SysQuestCode"
    " and SysQuestLevel = :SysQuestLevel order by AnsCode";
