// Builds and exports to PDF the item list of a 5 000-item programme (50 themes of 10
// documents of 10 items) read from a fresh question bank, against the time the same text's
// lines take drawn with QPainter onto a PDF. Goal: at most twice the baseline's time.
#include "Bank.h"
#include "FbTransaction.h"
#include "OffscreenApp.h"
#include "PdfBaseline.h"
#include "ProgPrintReports.h"
#include "ReportPainter.h"
#include "Verdict.h"

#include <cstdio>

namespace {

constexpr int kThemes = 50;
constexpr int kDocsPerTheme = 10;
constexpr int kItemsPerDoc = 10; // 5 000 items in all

// Programme 1 holding every item of the bank.
const bench::ProgrammeBank Bank{
    .themes = kThemes,
    .docsPerTheme = kDocsPerTheme,
    .itemsPerDoc = kItemsPerDoc,
    .themeName =
        QStringLiteral("'Электробезопасность при эксплуатации электроустановок, раздел ' || :t"),
    .address = QStringLiteral("mod(:n, 3) + 1, mod(:n, 2) + 1, 1, :n"),
    .text = QStringLiteral("'Какие меры должны быть приняты перед началом работ в "
                           "электроустановках напряжением выше 1000 В (вопрос ' || :c || ')?' "
                           "|| ascii_char(13) || ascii_char(10) || 'Укажите порядок действий.'"),
};

} // namespace

int main(int argc, char** argv)
{
    bench::OffscreenApp app(argc, argv);
    bench::FreshBank bank;
    bench::fill(*bank.db, Bank);
    fb::Transaction tr1(bank.db.get());
    ProgPrintReportBuilder builder(bank.db.get(), &tr1);
    const ProgPrintProgramme programme{1, 1,
                                       QStringLiteral("Электробезопасность персонала, IV группа"),
                                       kThemes * kDocsPerTheme * kItemsPerDoc};

    QList<qint64> builds;
    const QString text = bench::documentText(builder.questList(programme));
    const auto report = [&](const QString& path) {
        report::Document doc;
        builds << bench::timeOf([&] { doc = builder.questList(programme); });
        if (!report::writePdf(doc, path))
            std::fprintf(stderr, "PDF export failed\n");
    };
    char what[120];
    std::snprintf(what, sizeof what,
                  "bench_progprint: item list of a programme of %d items (%d "
                  "themes x %d documents)",
                  kThemes * kDocsPerTheme * kItemsPerDoc, kThemes, kDocsPerTheme);
    bench::comparePdf(
        what, bank.dir(), 5, report, [&] { return text; }, 2.0);
    std::printf("  read + layout alone: median %.1f ms\n",
                bench::ms(bench::figureOf(builds.mid(1)).median));
    return 0;
}
