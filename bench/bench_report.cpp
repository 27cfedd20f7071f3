// Builds a protocol-like report of 500 question blocks and exports it to PDF, against the
// time the same text's lines take drawn with QPainter onto a PDF. Goal: under one second and
// at most twice the baseline's time.
#include "OffscreenApp.h"
#include "PdfBaseline.h"
#include "Report.h"
#include "Verdict.h"

#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kBlocks = 500;

struct Block
{
    // This carries <u> tags and \r\n breaks. plainHeader holds the same lines without tags, joined
    // by \n, for the baseline.
    QString header; // with tags
    QString plainHeader;
    QStringList question;
    QStringList answers;
};

QList<Block> blocks()
{
    QList<Block> out;
    for (int i = 1; i <= kBlocks; ++i) {
        Block b;
        // Integer division groups the blocks: i = 1..24 fall in theme 1 and i = 25 starts theme 2.
        // Documents change every 5 blocks in the same way.
        const QString theme = QStringLiteral("Электробезопасность, раздел %1").arg(i / 25 + 1);
        const QString doc = QStringLiteral("Правила по охране труда, глава %1").arg(i / 5 + 1);
        // The two-argument arg fills %1 and %2 together, and the following arg then fills the
        // remaining %3 with the block number.
        b.header = QStringLiteral("<u>ТЕМА: %1</u>\r\n<u>ДОКУМЕНТ: %2</u>\r\nТестовое задание № %3")
                       .arg(theme, doc)
                       .arg(i);
        b.plainHeader =
            QStringLiteral("ТЕМА: %1\nДОКУМЕНТ: %2\nТестовое задание № %3").arg(theme, doc).arg(i);
        b.question = {QStringLiteral("Какие меры должны быть приняты перед началом работ в "
                                     "электроустановках напряжением выше 1000 В (вопрос %1)?")
                          .arg(i),
                      QStringLiteral("Укажите порядок действий и ответственных лиц."),
                      QStringLiteral("Ответ обоснуйте ссылкой на пункт правил.")};
        // arg(a) replaces both %1 markers. Only answer 2 then gets the bold italic mark in place
        // of %2, giving "2.  <b>(<i>верно</i>)</b> Отключение…".
        for (int a = 1; a <= 4; ++a)
            b.answers += QStringLiteral("%1. %2Отключение, вывешивание плакатов, проверка "
                                        "отсутствия напряжения, вариант %1")
                             .arg(a)
                             .arg(a == 2 ? QStringLiteral(" <b>(<i>верно</i>)</b> ") : QString());
        out.append(b);
    }
    return out;
}

// A new report is built on each run, so the time covers building, preparing and exporting.
void reportRun(const QList<Block>& data, const QString& path)
{
    report::Report r;
    r.title = QStringLiteral("ПРОТОКОЛ");
    report::Memo& title =
        r.addBand(report::Band::Kind::Title, 1).addMemo(0, 0, 19, 0.5, "ПРОТОКОЛ");
    title.font.bold = true;
    title.font.size = 12;
    title.align = report::Align::Center;
    for (const Block& b : data) {
        report::Band& band = r.addBand(report::Band::Kind::Data, 0.5);
        report::Memo& header = band.addMemo(0, 0, 19, 0.5, b.header);
        header.html = true;
        header.font.bold = true;
        header.align = report::Align::Center;
        header.stretch = report::Stretch::Grow;
        header.frame = {report::Frame::Top, report::Frame::Dotted};
        // Sets the header's height to its text, so the question row starts right below it.
        double top = header.textHeight();
        header.height = top;
        report::Memo& label = band.addMemo(0, top, 0, 0.5, "Вопрос: ");
        label.font.bold = true;
        // Sets the label's width to its text so the question memo starts where the label ends and
        // fills the rest of the 19 width.
        label.width = label.textWidth();
        report::Memo& question = band.addMemo(label.width, top, 19 - label.width, 0.5);
        question.lines = b.question;
        question.stretch = report::Stretch::Grow;
        // Taking the band's bottom after the growing question places the answers under however
        // many lines it took.
        top = band.bottom();
        report::Memo& answer = band.addMemo(0, top, 0, 0.5, "Ответ: ");
        answer.font.bold = true;
        answer.width = answer.textWidth();
        // The answers step down by a fixed 0.5 each and may grow taller through Stretch::Grow.
        for (const QString& text : b.answers) {
            report::Memo& m = band.addMemo(answer.width, top, 19 - answer.width, 0.5, text);
            m.html = true;
            m.stretch = report::Stretch::Grow;
            top += 0.5;
        }
    }
    r.prepare();
    if (!r.exportPdf(path))
        std::fprintf(stderr, "PDF export failed\n");
}

// The text the baseline prints: the blocks without their markup.
QString plainText(const QList<Block>& data)
{
    QStringList lines{QStringLiteral("ПРОТОКОЛ")};
    for (const Block& b : data) {
        lines += b.plainHeader;
        lines += QStringLiteral("Вопрос: ") + b.question.join(u'\n');
        QStringList answers = b.answers;
        // Only the b and i tags occur in the answers, so removing those four leaves their plain
        // text. Headers need no stripping because plainHeader is used.
        for (QString& a : answers)
            a.remove(QStringLiteral("<b>"))
                .remove(QStringLiteral("</b>"))
                .remove(QStringLiteral("<i>"))
                .remove(QStringLiteral("</i>"));
        lines += QStringLiteral("Ответ: ") + answers.join(u'\n');
    }
    return lines.join(u'\n');
}

} // namespace

int main(int argc, char** argv)
{
    bench::OffscreenApp app(argc, argv);
    QTemporaryDir dir;
    const QList<Block> data = blocks();
    char what[60];
    std::snprintf(what, sizeof what, "bench_report: %d question blocks", kBlocks);
    // Five runs per side and a limit of twice the baseline. The report side is figures.second,
    // checked next against 1000 ms.
    const auto figures = bench::comparePdf(
        what, dir.path(), 5, [&](const QString& path) { reportRun(data, path); },
        [&] { return plainText(data); }, 2.0);
    std::printf("  goal under 1000 ms: %s\n", bench::met(bench::ms(figures.second.median), 1000));
    return 0;
}
