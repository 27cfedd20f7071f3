/*
 * Lays out a printable report of one examination protocol. The constructor binds eight view
 * datasets to one connection. build clears the report and closes them all, opens the protocol row,
 * and lays out a title band of labels and dstRProt field placeholders. It then walks themes, their
 * documents and their questions, counting outcomes per theme and in total. A data band is added
 * for each printed question, and a row is appended to the title's theme table for each theme.
 * Totals, the result text and the examiner line come last. All state of one build lives in a Pass,
 * and the returned report is the member rProtNew, rebuilt by each call.
 */
#include "ProtPrint.h"

#include "DisplayFormat.h"
#include "ListColumns.h"
#include "MatchingSide.h"
#include "QuestionOutcome.h"
#include "QuestionType.h"
#include "ScoringType.h"

using report::Band;
using report::Frame;
using report::Memo;

namespace {

// Each query is narrowed by the keys of the level above it: protocol, then theme, then document.
const QString ProtocolSql = QStringLiteral("select * from Protocol where ProtCode= :ProtCode");
const QString TemaListSql =
    QStringLiteral("Select TemaCode, TemaLevel, TemaName from ProtTema where ProtCode= :ProtCode");
const QString DocListSql =
    QStringLiteral("Select * from ProtDoc where ProtCode= :ProtCode AND TemaCode= :TemaCode "
                   "AND TemaLevel= :TemaLevel");
const QString RezListSql =
    QStringLiteral("Select * from ProtQuest where ProtCode= :ProtCode AND TemaCode= :TemaCode "
                   "AND TemaLevel= :TemaLevel AND DocCode= :DocCode AND DocLevel= :DocLevel");
// The answers of one question, in four orders.
const QString AnswerSql =
    QStringLiteral("select * from ProtAns where ProtCode= :ProtCode AND "
                   "SysQuestCode= :SysQuestCode AND SysQuestLevel= :SysQuestLevel ");
// Orders by use: AnsCode for choice answers, right sequences and numeric answers; AnsNum for the
// entered sequence.
const QString SelAnsSql = AnswerSql + QStringLiteral("ORDER BY AnsCode");
const QString SelAnsSeqSql = AnswerSql + QStringLiteral("ORDER BY AnsNum");
// AnsType, AnsNum for the entered matching; AnsType, Correct for the right one. Each groups
// statements apart from associations.
const QString SelAnsCase2Sql = AnswerSql + QStringLiteral("ORDER BY AnsType, AnsNum");
const QString SelAnsCase1Sql = AnswerSql + QStringLiteral("ORDER BY AnsType, Correct");

constexpr double kWidth = 19;        // cm: the printed width of the page
constexpr double kRow = 0.5;         // cm: design height of a line; memos grow from it
constexpr double kListIndent = 1.25; // cm: lists of sequence and matching answers
constexpr double kMatchRight = 10;   // cm: right column of a matching list
// The matching columns sit at 1.25–9.0 cm and 10–17.75 cm, so they never overlap and both fit in
// the 19 cm page.
constexpr double kMatchWidth = 7.75; // cm: width of each matching column

// Leading blanks indent the status line of each question block.
const QString kStatusIndent = QStringLiteral("               "); // 15 blanks
const QString kCountGap = QStringLiteral("             ");       // 13 blanks

// n as a share of total in whole percent, halves rounded up (total > 0).
QString percent(int n, int total)
{
    // Adding total before dividing by 2·total rounds halves up, e.g. 1 of 8 gives (200+8)/16 = 13;
    // qint64 keeps n·200 from overflowing.
    return QString::number((qint64(n) * 200 + total) / (2 * qint64(total)));
}

QString countWithShare(int n, int total)
{
    // E.g. 2 of 3 gives "2 (67%)", since (400+3)/6 = 67.
    return QString::number(n) + QStringLiteral(" (") + percent(n, total) + QStringLiteral("%)");
}

// A float column as text, shortest form; empty when null.
QString floatText(const data::Field& field)
{
    return field.isNull() ? QString() : dbformat::plainNumber(field.asFloat());
}

// A number entered by the examinee, or "-" where none was entered (a negative number).
QString entered(int number)
{
    return number < 0 ? QStringLiteral("-") : QString::number(number);
}

int intOf(const data::DataSet& ds, const char* field)
{
    return ds.fieldByName(QLatin1String(field)).asInteger();
}

QString textOf(const data::DataSet& ds, const char* field)
{
    return ds.fieldByName(QLatin1String(field)).asString();
}

// A bold label sized to its text.
Memo& addLabel(Band& band, double left, double top, const QString& text)
{
    // Made with width 0 and then given the width of its unwrapped text, so a memo placed right of
    // it starts where the label ends.
    Memo& label = band.addMemo(left, top, 0, kRow, text);
    label.font.bold = true;
    label.wordWrap = false;
    label.width = label.textWidth();
    return label;
}

// A memo that grows downward with its lines.
Memo& addText(Band& band, double left, double top, double width, bool html = false)
{
    Memo& memo = band.addMemo(left, top, width, kRow);
    memo.stretch = report::Stretch::Grow;
    memo.html = html;
    return memo;
}

// A label with a growing memo beside it, up to the full width.
Memo& addLabelled(Band& band, const QString& label, bool html, double labelWidth = 0)
{
    // Placed under everything the band already holds; the memo takes the rest of the 19 cm, e.g. a
    // 130-unit label leaves 19 minus that width.
    const double top = band.bottom();
    Memo& l = addLabel(band, 0, top, label);
    if (labelWidth > 0)
        l.width = labelWidth;
    return addText(band, l.width, top, kWidth - l.width, html);
}

// An answer of a choice item: its number, the mark of a right answer, its text.
QString choiceLine(const data::DataSet& answers, bool right)
{
    // Which column decides "right" is the caller's: flCorrAns for chosen answers, Correct for the
    // full list.
    return QString::number(intOf(answers, "AnsCode")) + QStringLiteral(". ") +
           (right ? QStringLiteral(" <b>(<i>верно</i>)</b> ") : QString()) +
           textOf(answers, "AnsText");
}

} // namespace

// The state of one build: options, counters and the last printed block.
struct ProtocolReportBuilder::Pass
{
    // Per-theme counters are folded into the totals with add once a theme has been walked.
    struct Counts
    {
        int right = 0;
        int wrong = 0;
        int incomplete = 0;
        int questions = 0;
        double points = 0;

        // Counts one question by its outcome. Skipped and incomplete answers count as wrong
        // or as incomplete by the scoring type: skipped is incomplete only when penalties are
        // scored, incomplete is wrong only under the four-point mark; a value that is no
        // outcome counts in none of the three.
        void countOutcome(int outcome, int scoringType)
        {
            switch (outcome) {
            case qoRight:
                ++right;
                break;
            case qoWrong:
                ++wrong;
                break;
            case qoSkipped:
                ++(scoringType == stPointsAndPenalties ? incomplete : wrong);
                break;
            case qoIncomplete:
                ++(scoringType == stMarks ? wrong : incomplete);
                break;
            default:
                break;
            }
            // questions grows for every row, even for an unknown outcome, so right + wrong +
            // incomplete can be less than questions.
            ++questions;
        }

        void add(const Counts& other)
        {
            right += other.right;
            wrong += other.wrong;
            incomplete += other.incomplete;
            questions += other.questions;
            points += other.points;
        }
    };

    ProtPrintOptions options;
    // The protocol's TestType, used as the scoring type both for counting and for the result text.
    int testType = 0;
    int questCnt = 0;
    // Questions walked so far, reported through the progress callback.
    int done = 0;

    // Set by buildTitle and written to later: mMark receives the result, and the other six receive
    // the rows of the theme table.
    Memo* mMark = nullptr;
    Memo* mTema = nullptr;
    Memo* mAll = nullptr;
    Memo* mCorrect = nullptr;
    Memo* mWrong = nullptr;
    Memo* mNotFull = nullptr;
    Memo* mBalls = nullptr;

    // Reset at the start of each theme; total accumulates across themes.
    Counts theme;
    Counts total;

    // The theme and document being walked.
    int temaCode = 0, temaLevel = 0, docCode = 0, docLevel = 0;
    QString temaName, docName;

    // The theme and document of the last printed block; the document starts afresh with
    // every theme, so a new theme always repeats its document line.
    int lastTemaCode = -1, lastTemaLevel = -1, lastDocCode = -1, lastDocLevel = -1;
    // anyBlock puts the "wrong answers" heading only on the first block; lastBlock receives the
    // examiner line.
    bool anyBlock = false;
    Band* lastBlock = nullptr;
};

ProtocolReportBuilder::ProtocolReportBuilder(fb::Database* database, fb::Transaction* transaction)
{
    const listcols::Connection on{database, transaction};
    listcols::setUpViewDataSet(dstProtView, "dstProtView", ProtocolSql, on);
    listcols::setUpViewDataSet(dstTemaList, "dstTemaList", TemaListSql, on);
    listcols::setUpViewDataSet(dstDocList, "dstDocList", DocListSql, on);
    listcols::setUpViewDataSet(dstRezList, "dstRezList", RezListSql, on);
    listcols::setUpViewDataSet(dstSelAns, "dstSelAns", SelAnsSql, on);
    listcols::setUpViewDataSet(dstSelAnsSeq, "dstSelAnsSeq", SelAnsSeqSql, on);
    listcols::setUpViewDataSet(dstSelAnsCase2, "dstSelAnsCase2", SelAnsCase2Sql, on);
    listcols::setUpViewDataSet(dstSelAnsCase1, "dstSelAnsCase1", SelAnsCase1Sql, on);
}

ProtocolReportBuilder::~ProtocolReportBuilder()
{
    // The report is cleared explicitly while the datasets it was given are still alive.
    rProtNew.clear();
}

report::Report& ProtocolReportBuilder::build(int protCode, const ProtPrintOptions& options,
                                             const ProtPrintProgress& progress)
{
    // Clearing the report and closing every dataset lets one builder be reused for another
    // protocol; each reopen then takes fresh parameters.
    rProtNew.clear();
    for (data::DataSet* ds : {&dstSelAnsCase1, &dstSelAnsCase2, &dstSelAnsSeq, &dstSelAns,
                              &dstRezList, &dstDocList, &dstTemaList, &dstProtView})
        ds->close();

    Pass p;
    p.options = options;

    // The protocol row stays open: the header's fields are read when the report is laid out.
    dstProtView.setParam(QStringLiteral("ProtCode"), protCode);
    dstProtView.open();
    // The title of the exported files, and the name their export proposes.
    rProtNew.title = QStringLiteral("Протокол № %1").arg(protCode);
    // Registered under the name that the [dstRProt."…"] placeholders in the title and examiner
    // memos refer to.
    rProtNew.addDataset(QStringLiteral("dstRProt"), &dstRprot);
    p.testType = intOf(dstProtView, "TestType");
    p.questCnt = intOf(dstProtView, "QuestCnt");
    buildTitle(p);
    // Progress starts at 0 of QuestCnt and then advances by one per question row, printed or not.
    if (progress)
        progress(0, p.questCnt);

    dstTemaList.setParam(QStringLiteral("ProtCode"), protCode);
    dstTemaList.open();
    for (dstTemaList.first(); !dstTemaList.eof(); dstTemaList.next()) {
        p.theme = {};
        p.temaCode = intOf(dstTemaList, "TemaCode");
        p.temaLevel = intOf(dstTemaList, "TemaLevel");
        p.temaName = textOf(dstTemaList, "TemaName");
        p.lastDocCode = p.lastDocLevel = -1;

        dstDocList.setParam(QStringLiteral("ProtCode"), protCode);
        dstDocList.setParam(QStringLiteral("TemaCode"), p.temaCode);
        dstDocList.setParam(QStringLiteral("TemaLevel"), p.temaLevel);
        dstDocList.open();
        for (dstDocList.first(); !dstDocList.eof(); dstDocList.next()) {
            p.docCode = intOf(dstDocList, "DocCode");
            p.docLevel = intOf(dstDocList, "DocLevel");
            p.docName = textOf(dstDocList, "DocName");

            dstRezList.setParam(QStringLiteral("ProtCode"), protCode);
            dstRezList.setParam(QStringLiteral("TemaCode"), p.temaCode);
            dstRezList.setParam(QStringLiteral("TemaLevel"), p.temaLevel);
            dstRezList.setParam(QStringLiteral("DocCode"), p.docCode);
            dstRezList.setParam(QStringLiteral("DocLevel"), p.docLevel);
            dstRezList.open();
            // Every question is counted and its points summed, but right answers are printed only
            // when allQuestions is set.
            for (dstRezList.first(); !dstRezList.eof(); dstRezList.next()) {
                const int outcome = intOf(dstRezList, "Correct");
                p.theme.countOutcome(outcome, p.testType);
                p.theme.points += dstRezList.fieldByName(QStringLiteral("Ball")).asFloat();

                if (outcome != qoRight || options.allQuestions)
                    printQuestion(p);
                if (progress)
                    progress(++p.done, p.questCnt);
            }
            dstRezList.close();
        }
        dstDocList.close();

        p.total.add(p.theme);
        // Themes without questions still add their zero counts to the total but get no table row,
        // which also keeps percent from dividing by zero.
        if (p.theme.questions > 0)
            addThemeRow(p);
    }
    dstTemaList.close();

    addTotalsRow(p);
    const double mark = dstProtView.fieldByName(QStringLiteral("Mark")).asFloat();
    // Points scoring shows the mark against the maximum: QuestCnt-independent, it is the number of
    // walked questions times the protocol's Correct value, e.g. 20 × 1.5 = 30.
    if (scoresPoints(p.testType)) {
        const double correctPoints = dstProtView.fieldByName(QStringLiteral("Correct")).asFloat();
        p.mMark->setText(dbformat::fixedNumber(mark, 2) + QStringLiteral(" баллов из ") +
                         dbformat::fixedNumber(p.total.questions * correctPoints, 2));
    } else {
        // Other scoring types show the mark itself, empty when it is null.
        p.mMark->setText(floatText(dstProtView.fieldByName(QStringLiteral("Mark"))));
    }
    printExaminer(p);
    return rProtNew;
}

void ProtocolReportBuilder::buildTitle(Pass& p)
{
    Band& title = rProtNew.addBand(Band::Kind::Title, report::unitsToCm(6.6));
    Memo& heading = title.addMemo(0, 0, kWidth, kRow, QStringLiteral("ПРОТОКОЛ"));
    heading.align = report::Align::Center;
    heading.font.bold = true;
    heading.font.size = 12;

    static const char* const labels[] = {
        "Фамилия И.О.",       "Дата тестирования",  "Должность", "Место работы", "Результат",
        "Время тестирования", "Следующая проверка", "Программа", "Билет",        "Тип оценки"};
    // Rows fall at 0.5 cm steps from 0.5 to 5.0 cm under the heading at 0, and the theme table
    // below starts at 5.5 cm.
    for (int i = 0; i < 10; ++i) {
        Memo& label = title.addMemo(0, kRow * (i + 1), 4, kRow, QString::fromUtf8(labels[i]));
        label.font.bold = true;
    }

    // Parallel to labels; index 4 stays empty and is filled through mMark once the questions are
    // counted.
    const QString values[] = {
        QStringLiteral("[dstRProt.\"FIO\"]"),
        QStringLiteral("[dstRProt.\"CURDATE\"]"),
        QStringLiteral("[dstRProt.\"PostName\"]"),
        QStringLiteral("[dstRProt.\"FirmName\"]"),
        QString(), // the result, known once the questions are counted
        QStringLiteral("[dstRProt.\"TESTINTERVAL\"]"),
        p.options.showNextDate ? QStringLiteral("[dstRProt.\"NEXTDATE\"]")
                               : QStringLiteral("Не установлена"),
        QStringLiteral("[dstRProt.\"PROGName\"]"),
        p.options.qcardMode ? QStringLiteral("[dstRProt.\"QCARDNAME\"]")
                            : QStringLiteral("Не использовался"),
        scoringTypeName(p.testType),
    };
    for (int i = 0; i < 10; ++i) {
        Memo& value = title.addMemo(4, kRow * (i + 1), 15, kRow, values[i]);
        // The index decides the treatment: 1 is the test date, 4 the result, and 5 the testing
        // time.
        if (i == 1)
            value.displayFormat = QStringLiteral("dd.mm.yyyy");
        else if (i == 4)
            p.mMark = &value;
        else if (i == 5)
            value.displayFormat = QStringLiteral("hh\"ч. \"mm\"м. \"ss\"с.\"");
    }

    // The theme table: one column memo each, a line per theme below the headings.
    const struct
    {
        // The lefts and widths tile the page exactly: 9.4 + 1.1 + 2.4 + 2.8 + 1.9 + 1.4 = 19 cm.
        Memo** memo;
        double left, width;
        const char* heading;
    } columns[] = {
        {&p.mTema, 0, 9.4, "<b>Т Е М Ы </b>"},
        {&p.mAll, 9.4, 1.1, "<b>Всего </b>"},
        {&p.mCorrect, 10.5, 2.4, "<b>Правильных </b>"},
        {&p.mWrong, 12.9, 2.8, "<b>Неправильных </b>"},
        {&p.mNotFull, 15.7, 1.9, "<b>Неполных </b>"},
        {&p.mBalls, 17.6, 1.4, "<b>Баллы </b>"},
    };
    for (const auto& c : columns) {
        Memo& memo = addText(title, c.left, 5.5, c.width, true);
        memo.setText(QString::fromUtf8(c.heading));
        // Only theme names wrap: a number column keeps one line per row, so its rows stay
        // level with the names even where a heading is a little wider than its column.
        memo.wordWrap = c.memo == &p.mTema;
        *c.memo = &memo;
    }
}

void ProtocolReportBuilder::addThemeRow(Pass& p)
{
    const Pass::Counts& t = p.theme;
    p.mTema->addLine(QStringLiteral("  ") + p.temaName);
    // A name wrapped over several lines gets its numbers on its last line.
    Memo* const numbers[] = {p.mAll, p.mCorrect, p.mWrong, p.mNotFull, p.mBalls};
    const double lineGap = report::unitsToCm(20);
    // Each pass adds a blank line to all five number columns until they trail the name column by
    // no more than one line gap; the guard caps this at 100 passes.
    for (int guard = 0; guard < 100 && p.mTema->textHeight() - p.mAll->textHeight() > lineGap;
         ++guard)
        for (Memo* memo : numbers)
            memo->addLine(QStringLiteral(" "));
    // Only called with questions > 0, which percent requires.
    p.mAll->addLine(QString::number(t.questions));
    p.mCorrect->addLine(countWithShare(t.right, t.questions));
    p.mWrong->addLine(countWithShare(t.wrong, t.questions));
    p.mNotFull->addLine(countWithShare(t.incomplete, t.questions));
    p.mBalls->addLine(dbformat::fixedNumber(t.points, 2));
}

void ProtocolReportBuilder::addTotalsRow(Pass& p)
{
    const Pass::Counts& t = p.total;
    // Without any question there is no share to show: the counts stand alone.
    auto cell = [&](int n) {
        return QStringLiteral("<b>") +
               (t.questions > 0 ? countWithShare(n, t.questions) : QString::number(n)) +
               QStringLiteral("</b>");
    };
    p.mTema->addLine(QStringLiteral("  <b>И Т О Г О :<b>"));
    p.mAll->addLine(QStringLiteral("<b>") + QString::number(t.questions) + QStringLiteral("</b>"));
    p.mCorrect->addLine(cell(t.right));
    p.mWrong->addLine(cell(t.wrong));
    p.mNotFull->addLine(cell(t.incomplete));
    p.mBalls->addLine(QStringLiteral("<b>") + dbformat::fixedNumber(t.points, 2) +
                      QStringLiteral("</b>"));
}

void ProtocolReportBuilder::openAnswers(data::DataSet& answers)
{
    // Reads the keys of dstRezList's current row, so it must be called while that row is the
    // question being printed.
    answers.setParam(QStringLiteral("ProtCode"), intOf(dstRezList, "ProtCode"));
    answers.setParam(QStringLiteral("SysQuestCode"), intOf(dstRezList, "SysQuestCode"));
    answers.setParam(QStringLiteral("SysQuestLevel"), intOf(dstRezList, "SysQuestLevel"));
    answers.open();
}

void ProtocolReportBuilder::printQuestion(Pass& p)
{
    // One data band per printed question; it starts at height 0 and grows with its memos.
    Band& band = rProtNew.addBand(Band::Kind::Data, 0);

    Memo& header = addText(band, 0, 0, kWidth, true);
    header.font.bold = true;
    header.align = report::Align::Center;
    // The heading "wrong answers" appears once, before the first block, and only when only wrong
    // answers are printed.
    if (!p.anyBlock && !p.options.allQuestions)
        header.addLine(QStringLiteral("<u>Неверные ответы</u>"));
    bool heading = false;
    // A theme line is written when the theme changes, and a document line when the document
    // changes; because the document is reset per theme, a new theme always brings both.
    if (p.temaCode != p.lastTemaCode || p.temaLevel != p.lastTemaLevel) {
        header.addLine(QStringLiteral("<u>ТЕМА: ") + p.temaName + QStringLiteral("</u>"));
        p.lastTemaCode = p.temaCode;
        p.lastTemaLevel = p.temaLevel;
        heading = true;
    }
    if (p.docCode != p.lastDocCode || p.docLevel != p.lastDocLevel) {
        header.addLine(QStringLiteral("<u>ДОКУМЕНТ: ") + p.docName + QStringLiteral("</u>"));
        p.lastDocCode = p.docCode;
        p.lastDocLevel = p.docLevel;
        heading = true;
    }
    header.addLine(QStringLiteral("Тестовое задание № ") +
                   QString::number(intOf(dstRezList, "SysQuestCode")));
    // A solid top rule opens a new theme or document; a dotted rule separates questions within the
    // same document.
    header.frame = {Frame::Top, heading ? Frame::Solid : Frame::Dotted};

    addLabelled(band, QStringLiteral("Вопрос: "), false).setText(textOf(dstRezList, "QuestText"));

    // A question type outside the four cases gets only its header and question text.
    switch (readQuestionType(intOf(dstRezList, "QuestType"))) {
    case qtChoice:
        printChoice(p, band);
        break;
    case qtSequence:
        printSequence(p, band);
        break;
    case qtMatching:
        printMatching(p, band);
        break;
    case qtNumeric:
        printNumeric(p, band);
        break;
    default:
        break;
    }

    p.anyBlock = true;
    p.lastBlock = &band;
}

void ProtocolReportBuilder::printChoice(Pass& p, Band& band)
{
    addText(band, 0, band.bottom(), kWidth, true)
        .addLine(QStringLiteral("<b>") + kStatusIndent + QStringLiteral("Всего ответов: <i>") +
                 QString::number(intOf(dstRezList, "CorrAnsCnt")) + QStringLiteral("</i>") +
                 kCountGap + QStringLiteral("Выбрано: <i>") +
                 QString::number(intOf(dstRezList, "SelAnsCnt")) + QStringLiteral("</i>") +
                 kCountGap + QStringLiteral("Из них правильных: <i>") +
                 QString::number(intOf(dstRezList, "SelCorrAnsCnt")) + QStringLiteral("</i></b>"));

    openAnswers(dstSelAns);
    Memo& chosen = addLabelled(band, QStringLiteral("Ответ: "), true);
    for (dstSelAns.first(); !dstSelAns.eof(); dstSelAns.next())
        if (intOf(dstSelAns, "flSelAns") > 0)
            chosen.addLine(choiceLine(dstSelAns, intOf(dstSelAns, "flCorrAns") == 1));
    if (chosen.lines.isEmpty())
        chosen.addLine(QStringLiteral("<i>Выбранных ответов нет</i>"));

    if (p.options.allAnswers) {
        Memo& all =
            addLabelled(band, QStringLiteral("      Все ответы:"), true, report::unitsToCm(130));
        for (dstSelAns.first(); !dstSelAns.eof(); dstSelAns.next())
            all.addLine(choiceLine(dstSelAns, intOf(dstSelAns, "Correct") == 1));
    }
    dstSelAns.close();
}

void ProtocolReportBuilder::printSequence(Pass& p, Band& band)
{
    const bool right = intOf(dstRezList, "Correct") == qoRight;
    addText(band, 0, band.bottom(), kWidth, true)
        .addLine(QStringLiteral("<b>") + kStatusIndent +
                 (right ? QStringLiteral("Последовательность введена верно.</b>")
                        : QStringLiteral("Последовательность введена неверно.</b>")));

    addLabel(band, 0, band.bottom(), QStringLiteral("Введена последовательность: "));
    Memo& entered = addText(band, kListIndent, band.bottom(), kWidth - kListIndent);
    openAnswers(dstSelAnsSeq);
    for (dstSelAnsSeq.first(); !dstSelAnsSeq.eof(); dstSelAnsSeq.next())
        entered.addLine(::entered(intOf(dstSelAnsSeq, "AnsNum")) + QStringLiteral(". ") +
                        textOf(dstSelAnsSeq, "AnsText"));
    dstSelAnsSeq.close();

    // The right order is shown only for a wrong answer with allAnswers set, read in AnsCode order.
    if (!right && p.options.allAnswers) {
        addLabel(band, 0, band.bottom(), QStringLiteral("Верная последовательность: "));
        Memo& rightOrder = addText(band, kListIndent, band.bottom(), kWidth - kListIndent);
        openAnswers(dstSelAns);
        for (dstSelAns.first(); !dstSelAns.eof(); dstSelAns.next())
            rightOrder.addLine(QString::number(intOf(dstSelAns, "AnsCode")) + QStringLiteral(". ") +
                               textOf(dstSelAns, "AnsText"));
        dstSelAns.close();
    }
}

namespace {

// Statements (msStatement) on the left numbered by their matching code, associations on the
// right numbered by the code entered or by the right one; row by row side by side.
void addMatchingList(Band& band, data::DataSet& answers, bool byEnteredCode)
{
    // Pairs by position, not by code: e.g. three statements and four associations give four rows,
    // the last with only a right-hand memo.
    QStringList left, right;
    for (answers.first(); !answers.eof(); answers.next()) {
        const QString text = QStringLiteral(". ") + textOf(answers, "AnsText");
        if (intOf(answers, "AnsType") == msStatement)
            left.append(entered(intOf(answers, "Correct")) + text);
        else
            right.append(entered(intOf(answers, byEnteredCode ? "AnsNum" : "Correct")) + text);
    }
    for (qsizetype row = 0; row < qMax(left.size(), right.size()); ++row) {
        // Both memos of a row take the same top, read before either of them is added.
        const double top = band.bottom();
        if (row < left.size())
            addText(band, kListIndent, top, kMatchWidth).setText(left[row]);
        if (row < right.size())
            addText(band, kMatchRight, top, kMatchWidth).setText(right[row]);
    }
}

} // namespace

void ProtocolReportBuilder::printMatching(Pass& p, Band& band)
{
    const bool right = intOf(dstRezList, "Correct") == qoRight;
    addText(band, 0, band.bottom(), kWidth, true)
        .addLine(QStringLiteral("<b>") + kStatusIndent +
                 (right ? QStringLiteral("Соответствие установлено верно.</b>")
                        : QStringLiteral("Соответствие установлено неверно.</b>")));

    addLabel(band, 0, band.bottom(), QStringLiteral("Установлено соответствие: "));
    // The entered matching numbers associations by AnsNum; the right one below numbers them by
    // Correct.
    openAnswers(dstSelAnsCase2);
    addMatchingList(band, dstSelAnsCase2, true);
    dstSelAnsCase2.close();

    if (!right && p.options.allAnswers) {
        addLabel(band, 0, band.bottom(), QStringLiteral("Верное соответствие: "));
        openAnswers(dstSelAnsCase1);
        addMatchingList(band, dstSelAnsCase1, false);
        dstSelAnsCase1.close();
    }
}

void ProtocolReportBuilder::printNumeric(Pass& p, Band& band)
{
    const bool right = intOf(dstRezList, "Correct") == qoRight;
    openAnswers(dstSelAns);
    // Only the first answer row is read; it carries both the entered value and the expected value.
    dstSelAns.first();
    const QString value = floatText(dstSelAns.fieldByName(QStringLiteral("AnsNumSet")));
    const QString etalon = floatText(dstSelAns.fieldByName(QStringLiteral("AnsNumEtalon")));
    dstSelAns.close();

    addText(band, 0, band.bottom(), kWidth, true)
        .addLine(QStringLiteral("<b>") + kStatusIndent +
                 (right ? QStringLiteral("Введён верный ответ: </b>")
                        : QStringLiteral("Введён неверный ответ: </b>")) +
                 value);
    // The expected value is shown only for a wrong answer with allAnswers set.
    if (!right && p.options.allAnswers)
        addLabelled(band, QStringLiteral("Правильный ответ: "), false).setText(etalon);
}

void ProtocolReportBuilder::printExaminer(Pass& p)
{
    // A placeholder filled from dstRProt when the report is laid out.
    const QString examiner = QStringLiteral("[dstRProt.\"EXAMINER\"]");
    // With a printed question, the examiner line is appended under the last block; otherwise a
    // summary band at 1 cm carries it, with no Courier font or size set.
    if (p.lastBlock) {
        Memo& memo = addText(*p.lastBlock, 0, p.lastBlock->bottom(), kWidth);
        memo.setText(examiner);
        memo.frame = {Frame::Top, Frame::Solid};
        memo.font.family = QStringLiteral("Courier New");
        memo.font.size = 10;
        memo.font.bold = true;
        return;
    }
    Band& summary = rProtNew.addBand(Band::Kind::Summary, report::unitsToCm(10));
    Memo& memo = addText(summary, 0, 1, kWidth);
    memo.setText(examiner);
    memo.frame = {Frame::Top, Frame::Solid};
    memo.font.bold = true;
}
