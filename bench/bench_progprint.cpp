// Builds and exports to PDF the item list of a 5 000-item programme (50 themes of 10
// documents of 10 items) read from a fresh question bank, against the time QTextDocument
// needs to print the same text to PDF. Goal: at most twice the QTextDocument time.
#include "Baseline.h"
#include "BenchSql.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "FreshDb.h"
#include "PdfBaseline.h"
#include "ProgPrintReports.h"
#include "ReportPainter.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

constexpr int kThemes = 50;
constexpr int kDocsPerTheme = 10;
constexpr int kItemsPerDoc = 10; // 5 000 items in all

// Programme 1 holding every item of the bank.
void fillBank(fb::Database& db)
{
    fb::Transaction tr(&db);
    tr.start();
    fb::executeImmediate(&tr, QStringLiteral("insert into Programm values (1, 1, 1, "
                                             "'Электробезопасность персонала, IV группа')"));
    fb::Statement theme(&tr), doc(&tr), link(&tr), quest(&tr), member(&tr);
    theme.prepare(QStringLiteral("insert into Tema values (:TemaCode, 1, :TemaName)"));
    doc.prepare(QStringLiteral("insert into Doc values (:DocCode, 1, :DocName, '')"));
    link.prepare(QStringLiteral("insert into TemaDoc values (:TemaCode, 1, :DocCode, 1)"));
    quest.prepare(QStringLiteral(
        "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel, "
        "RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText) values (:SysQuestCode, "
        "1, :TemaCode, 1, :DocCode, 1, :RazdCode, :GlavaCode, 1, :QuestCode, 1, :QuestText)"));
    member.prepare(QStringLiteral("insert into QuestProg values (1, 1, :SysQuestCode, 1)"));

    int docCode = 0, code = 0;
    for (int t = 1; t <= kThemes; ++t) {
        bench::execute(theme, {t, QStringLiteral("Электробезопасность при эксплуатации "
                                                 "электроустановок, раздел %1")
                                      .arg(t)});
        for (int d = 1; d <= kDocsPerTheme; ++d) {
            ++docCode;
            bench::execute(doc, {docCode, QStringLiteral("Правила по охране труда при эксплуатации "
                                                         "электроустановок, глава %1")
                                              .arg(docCode)});
            bench::execute(link, {t, docCode});
            for (int q = 1; q <= kItemsPerDoc; ++q) {
                ++code;
                bench::execute(quest,
                               {code, t, docCode, q % 3 + 1, q % 2 + 1, q,
                                QStringLiteral("Какие меры должны быть приняты перед началом работ "
                                               "в электроустановках напряжением выше 1000 В "
                                               "(вопрос %1)?\r\nУкажите порядок действий.")
                                    .arg(code)});
                bench::execute(member, {code});
            }
        }
    }
    tr.commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FreshDb fresh;
    std::unique_ptr<fb::Database> db = FreshDb::connect(fresh.create(dbcreate::Kind::Btz));
    fillBank(*db);
    fb::Transaction tr1(db.get());
    ProgPrintReportBuilder builder(db.get(), &tr1);
    const ProgPrintProgramme programme{1, 1,
                                       QStringLiteral("Электробезопасность персонала, IV группа"),
                                       kThemes * kDocsPerTheme * kItemsPerDoc};

    const QString reportPdf = fresh.dir() + QStringLiteral("/items.pdf");
    const QString documentPdf = fresh.dir() + QStringLiteral("/document.pdf");
    auto reportRun = [&](double* buildMs, int* pages) {
        QElapsedTimer timer;
        timer.start();
        const report::Document doc = builder.questList(programme);
        *buildMs = timer.nsecsElapsed() / 1e6;
        *pages = doc.pageCount();
        if (!report::writePdf(doc, reportPdf))
            std::fprintf(stderr, "PDF export failed\n");
        return timer.nsecsElapsed() / 1e6;
    };

    // One warm-up run each (fonts, plugins, statements), then the median of five.
    int reportPages = 0, documentPages = 0;
    double build = 0;
    reportRun(&build, &reportPages);
    const QString text = bench::documentText(builder.questList(programme));
    bench::textDocumentRun(text, documentPdf, &documentPages);
    QList<double> reportTimes, buildTimes, documentTimes;
    for (int i = 0; i < 5; ++i) {
        reportTimes.append(reportRun(&build, &reportPages));
        buildTimes.append(build);
        documentTimes.append(bench::textDocumentRun(text, documentPdf, &documentPages));
    }
    const double report = bench::median(reportTimes), document = bench::median(documentTimes);
    const double ratio = report / document;
    std::printf("bench_progprint: item list of a programme of %d items (%d themes x %d "
                "documents)\n",
                kThemes * kDocsPerTheme * kItemsPerDoc, kThemes, kDocsPerTheme);
    std::printf("  read + layout:                    %8.1f ms\n", bench::median(buildTimes));
    std::printf("  read + layout + PDF:              %8.1f ms  (%d pages)\n", report, reportPages);
    bench::printBaseline({"QTextDocument", "the same text printed to an A4 PDF by QTextDocument"});
    std::printf("  QTextDocument print to PDF:       %8.1f ms  (%d pages, same text)\n", document,
                documentPages);
    std::printf("  ratio report / QTextDocument: %.2f  (goal <= 2.00): %s\n", ratio,
                ratio <= 2.0 ? "met" : "missed");
    std::fflush(stdout);
    return 0;
}
