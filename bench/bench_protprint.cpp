// Builds and exports to PDF the printed protocol of a 500-question examination read from a
// fresh protocol database, against the time the same text's lines take drawn with QPainter
// onto a PDF. Goal: under one second and at most twice the baseline's time.
#include "Bank.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "HandSql.h"
#include "OffscreenApp.h"
#include "PdfBaseline.h"
#include "ProtPrint.h"
#include "ReportPainter.h"
#include "Verdict.h"

#include <cstdio>

namespace {

// Must stay equal to the ProtCode that fillProtocol writes literally as 1 in every insert, or
// build() finds no protocol.
constexpr int kProtCode = 1;
constexpr int kThemes = 10;
constexpr int kDocsPerTheme = 5;
// There are 10 themes × 5 documents × 10 questions, which gives the 500 written literally as
// QuestCnt in the Protocol row and counted in the printed title.
constexpr int kQuestionsPerDoc = 10; // 500 questions in all

// "insert into table (fixed columns, columns) values (fixed values, :column ...)": the
// parameters take their values by position in bench::execute().
void prepareInsert(fb::Statement& st, const char* table, const char* fixedColumns,
                   const char* fixedValues, const char* columns)
{
    // The columns must be separated by exactly ", ". For example, "TemaCode, TemaName" with fixed
    // "ProtCode, TemaLevel" and "1, 1" yields insert into ProtTema (ProtCode, TemaLevel, TemaCode,
    // TemaName) values (1, 1, :TemaCode, :TemaName).
    QStringList names = QString::fromLatin1(columns).split(QStringLiteral(", "));
    QStringList params;
    for (const QString& name : names)
        params << u':' + name;
    st.prepare(QStringLiteral("insert into %1 (%2, %3) values (%4, %5)")
                   .arg(QLatin1String(table), QLatin1String(fixedColumns), names.join(", "),
                        QLatin1String(fixedValues), params.join(", ")));
}

// One examination of every question type and outcome, with its answers.
void fillProtocol(fb::Database& db)
{
    // Every row is written in this one transaction and becomes visible to the builder only at the
    // commit at the end.
    fb::Transaction tr(&db);
    tr.start();
    fb::executeImmediate(
        &tr, QStringLiteral(
                 "insert into Protocol (ProtCode, CurDate, FIO, FirmName, PostName, ProgName, "
                 "flQCardSet, TestName, TestType, Correct, Wrong, Missed, Examiner, QuestCnt, "
                 "Mark, ShowNextDate, NextDate, TestInterval) values (1, '2024-06-01', "
                 "'Кузнецов Андрей Викторович', 'Электроцех', 'Электромонтёр', "
                 "'Электробезопасность, IV группа', 0, 'Ежегодная проверка', 2, 1, 0, 0, "
                 "'Председатель комиссии: Орлов Е. Н.', 500, 300, 1, '01.06.2025', "
                 "'1899-12-30 01:12:45')"));
    // Each statement is prepared once and executed per row, and the values of each execute must
    // follow its column list's order.
    fb::Statement theme(&tr), doc(&tr), quest(&tr), ans(&tr);
    prepareInsert(theme, "ProtTema", "ProtCode, TemaLevel", "1, 1", "TemaCode, TemaName");
    prepareInsert(doc, "ProtDoc", "ProtCode, TemaLevel, DocLevel", "1, 1, 1",
                  "TemaCode, DocCode, DocName");
    prepareInsert(quest, "ProtQuest", "ProtCode, SysQuestLevel, TemaLevel, DocLevel", "1, 1, 1, 1",
                  "SysQuestCode, TemaCode, DocCode, QuestText, QuestType, Correct, Ball, "
                  "CorrAnsCnt, SelAnsCnt, SelCorrAnsCnt");
    prepareInsert(ans, "ProtAns", "ProtCode, SysQuestLevel", "1, 1",
                  "SysQuestCode, AnsCode, AnsText, Correct, AnsType, AnsNum, flCorrAns, "
                  "flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec");

    // The question code runs 1..500 across all themes and documents, so each SysQuestCode is
    // unique.
    int code = 0;
    for (int t = 1; t <= kThemes; ++t) {
        bench::execute(theme, {t, QStringLiteral("Электробезопасность, раздел %1").arg(t)});
        for (int d = 1; d <= kDocsPerTheme; ++d) {
            bench::execute(doc, {t, d,
                                 QStringLiteral("Правила по охране труда при эксплуатации "
                                                "электроустановок, глава %1")
                                     .arg(d)});
            for (int q = 0; q < kQuestionsPerDoc; ++q) {
                ++code;
                // The type cycles with the code: code 1 gives type 2, 2 gives 3, 3 gives the
                // default branch (type 4), and 4 gives type 1.
                const int type = code % 4 + 1;
                // The outcome is 1 unless the code is a multiple of 7 (2) or, failing that, of 11
                // (3). Code 77 gives 2 and code 22 gives 3. Ball is 1.0 and the last count is 2
                // only for outcome 1.
                const int correct = code % 7 == 0 ? 2 : code % 11 == 0 ? 3 : 1;
                bench::execute(
                    quest, {code, t, d,
                            QStringLiteral("Какие меры должны быть приняты перед началом работ "
                                           "в электроустановках напряжением выше 1000 В "
                                           "(вопрос %1)?\r\nУкажите порядок действий.")
                                .arg(code),
                            type, correct, correct == 1 ? 1.0 : 0.0, 2, 2, correct == 1 ? 2 : 1});
                // This is a null value, used for AnsType in the first two cases and for both
                // AnsText and AnsType in the default one.
                const QVariant none;
                switch (type) {
                case 1:
                    for (int a = 1; a <= 4; ++a)
                        bench::execute(ans,
                                       {code, a,
                                        QStringLiteral("Отключение, вывешивание плакатов, проверка "
                                                       "отсутствия напряжения, вариант %1")
                                            .arg(a),
                                        a <= 2 ? 1 : 0, none, a, a <= 2 ? 1 : 0, a <= 2 ? 1 : 0,
                                        a <= 2 ? 1 : 0, 0, 0, 0});
                    break;
                // When the outcome is not 1, the set numbers are reversed: answer 1 gets 4 and
                // answer 4 gets 1.
                case 2:
                    for (int a = 1; a <= 4; ++a)
                        bench::execute(
                            ans, {code, a, QStringLiteral("Шаг %1 порядка допуска бригады").arg(a),
                                  0, none, correct == 1 ? a : 5 - a, 1, 1, 1, 0, 0, 0});
                    break;
                // Three statements (AnsType 1) and three associations (AnsType 2) are paired
                // through Correct, e.g. answer 4 gets (4-1)%3+1 = 1. The associations' numbers are
                // 1..3 when correct, else 7-a, i.e. 3, 2, 1.
                case 3:
                    for (int a = 1; a <= 6; ++a)
                        bench::execute(ans, {code, a,
                                             a <= 3 ? QStringLiteral("Утверждение %1").arg(a)
                                                    : QStringLiteral("Ассоциация %1").arg(a - 3),
                                             (a - 1) % 3 + 1, a <= 3 ? 1 : 2,
                                             a <= 3 ? a : (correct == 1 ? a - 3 : 7 - a), 1, 1, 1,
                                             0, 0, 0});
                    break;
                // A single answer without text carries the numbers: etalon 233.0, set value 233.0
                // when correct and 300.0 otherwise, precision 10.0.
                default:
                    bench::execute(ans, {code, 1, none, 0, none, 1, 1, 1, correct == 1 ? 1 : 0,
                                         233.0, correct == 1 ? 233.0 : 300.0, 10.0});
                    break;
                }
            }
        }
    }
    tr.commit();
}

} // namespace

int main(int argc, char** argv)
{
    bench::OffscreenApp app(argc, argv);
    bench::FreshBank protocols(dbcreate::Kind::Prot);
    fillProtocol(*protocols.db);
    fb::Transaction tr4(protocols.db.get());
    ProtocolReportBuilder builder(protocols.db.get(), &tr4);

    // This untimed first build supplies the prepared document whose text the baseline draws, so
    // both sides print the same lines.
    builder.build(kProtCode);
    const QString text = bench::documentText(builder.report().prepare());
    // Each timed run rebuilds from the database before preparing and exporting, so the figure
    // includes the reads, not just layout and PDF writing.
    const auto report = [&](const QString& path) {
        const report::Document doc = builder.build(kProtCode).prepare();
        if (!report::writePdf(doc, path))
            std::fprintf(stderr, "PDF export failed\n");
    };
    char what[80];
    std::snprintf(what, sizeof what, "bench_protprint: printed protocol of %d questions",
                  kThemes * kDocsPerTheme * kQuestionsPerDoc);
    // Five runs per side. The second figure is the report's, checked against the 1000 ms goal
    // below.
    const auto figures = bench::comparePdf(
        what, protocols.dir(), 5, report, [&] { return text; }, 2.0);
    // Times the build alone, separating the database reads from the layout and export timed above.
    const bench::Figure build = bench::runsOf(5, [&] { builder.build(kProtCode); });
    std::printf("  build from the database alone: median %.1f ms\n", bench::ms(build.median));
    std::printf("  goal under 1000 ms: %s\n", bench::met(bench::ms(figures.second.median), 1000));
    return 0;
}
