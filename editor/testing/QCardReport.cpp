/*
 * Builds the printable document of one ticket set. It starts with a title carrying the set's name,
 * then for each ticket, in number order, a band with its number and name, and below that one band
 * per item on the ticket. The builder owns two view datasets on the given database and
 * transaction, with the items set following the tickets set as its master. build lays out the
 * bands, binds the name and the datasets under report names, opens the sets and prepares the
 * document. Text objects take their values from bracketed dataset field expressions that are
 * filled in as the report runs.
 */
#include "QCardReport.h"

#include "CloseGuard.h"
#include "ListColumns.h"
#include "Report.h"

using report::Band;
using report::Frame;
using report::Memo;

namespace {

// Tickets come in number order, so the printout follows their numbers.
const QString PrintQCardSql =
    QStringLiteral("Select QCardSetCode, QCardCode, QCardName from QCard where "
                   "QCardSetCode= :QCardSetCode ORDER BY QCardCode");

// The items of the master's ticket with their theme and document names. Section, chapter,
// paragraph, number and code follow theme and document in the order, so the numbers the
// items get are the same on every print.
const QString PrintQCardListSql = QStringLiteral(
    "Select t.TemaName, d.DocName, q.TemaCode, q.TemaLevel, q.DocCode, q.DocLevel, "
    "q.SysQuestCode, q.SysQuestLevel, q.RazdCode, q.GlavaCode, q.ParaCode, q.QuestCode, "
    "q.QuestText from Quest q, Tema t, Doc d where t.TemaCode= q.TemaCode AND t.TemaLevel= "
    "q.TemaLevel AND d.DocCode= q.DocCode AND d.DocLevel= q.DocLevel AND Exists (Select * from "
    "QCardList qcl where qcl.QCardSetCode= :QCardSetCode AND qcl.QCardCode= :QCardCode AND "
    "qcl.SysQuestCode= q.SysQuestCode AND qcl.SysQuestLevel= q.SysQuestLevel) ORDER BY "
    "q.TemaCode, q.TemaLevel, q.DocCode, q.DocLevel, q.RazdCode, q.GlavaCode, q.ParaCode, "
    "q.QuestCode, q.SysQuestCode, q.SysQuestLevel");

// Objects keep clear of the page frame by this much on either side.
constexpr double kInset = 0.2;
// This gives 18.6: the 19-wide frame less 0.2 on each side.
constexpr double kWidth = 19 - 2 * kInset;

const QString kFamily = QStringLiteral("Times New Roman");

Memo& addText(Band& band, double left, double top, double width, const QString& text,
              bool bold = false, bool italic = false)
{
    // Each text starts 0.5 high and grows with its content, so the band's bottom() after it is
    // where the next line can go.
    Memo& memo = band.addMemo(left, top, width, 0.5, text);
    memo.font = {kFamily, 10, bold, italic};
    memo.stretch = report::Stretch::Grow;
    return memo;
}

// A bold label sized to its text and its value growing over the rest of the width.
Memo& addLabelledText(Band& band, double top, const QString& label, const QString& value,
                      bool italic = false)
{
    // The label is measured on a single line: with wrapping off and width 0 at first, textWidth
    // gives its natural width. Example: a label 1.5 wide puts the value at 1.7 with width 17.1,
    // ending at 18.8, the right inset.
    Memo& l = addText(band, kInset, top, 0, label, true);
    l.wordWrap = false;
    l.width = l.textWidth();
    return addText(band, kInset + l.width, top, kWidth - l.width, value, false, italic);
}

QString item(const char* field)
{
    // Gives [dstRQCardList."FIELD"], the report expression for one field of the current item.
    return QStringLiteral("[dstRQCardList.\"") + QLatin1String(field) + QStringLiteral("\"]");
}

} // namespace

QCardReportBuilder::QCardReportBuilder(fb::Database* database, fb::Transaction* transaction)
{
    const listcols::Connection on{database, transaction};
    // Both sets share one connection; the items set follows dsQCard, so each ticket row brings its
    // own items.
    listcols::setUpViewDataSet(dstQCard, "dstQCard", PrintQCardSql, on);
    listcols::setUpViewDataSet(dstQCardList_full, "dstQCardList_full", PrintQCardListSql, on);
    dstQCardList_full.setMasterSource(&dsQCard);
}

QCardReportBuilder::~QCardReportBuilder() = default;

report::Document QCardReportBuilder::build(int qcardSetCode, const QString& setName)
{
    report::Report r;
    r.title = QStringLiteral("КОМПЛЕКТ БИЛЕТОВ");
    r.page.frame = true;
    // Cleared first, so a builder used again carries only this set's name.
    m_given.clear();
    m_given.set(QStringLiteral("QCARDSETNAME"), setName);
    r.addDataset(QStringLiteral("frxTitle"), &m_given);
    r.addDataset(QStringLiteral("dstRQCard"), &dstRQCard);
    r.addDataset(QStringLiteral("dstRQCardList"), &dstRQCardList);

    Band& title = r.addBand(Band::Kind::Title, 0);
    Memo& heading = addText(title, kInset, 0.2, kWidth, QStringLiteral("КОМПЛЕКТ БИЛЕТОВ"), true);
    heading.font.size = 14;
    heading.height = 0.7;
    heading.align = report::Align::Center;
    addLabelledText(title, title.bottom(), QStringLiteral("Название:"),
                    QStringLiteral("[frxTitle.\"QCARDSETNAME\"]"), true);
    // The band's height is set after its objects, to their bottom plus 0.2; the ticket and item
    // bands do the same.
    title.height = title.bottom() + 0.2;

    Band& ticket = r.addBand(Band::Kind::Data, 0, QStringLiteral("dstRQCard"));
    Memo& number =
        addText(ticket, 0, 0.2, 19, QStringLiteral("БИЛЕТ № [dstRQCard.\"QCARDCODE\"]"), true);
    number.left = kInset;
    number.width = kWidth;
    number.font.size = 12;
    // A solid top line separates one ticket from the next.
    number.frame = {Frame::Top, Frame::Solid};
    addLabelledText(ticket, ticket.bottom(), QStringLiteral("Название:"),
                    QStringLiteral("[dstRQCard.\"QCARDNAME\"]"));
    ticket.height = ticket.bottom() + 0.2;

    // The item band repeats once per row of the items set under each ticket.
    Band& quest = ticket.addDetail(0, QStringLiteral("dstRQCardList"));
    addLabelledText(quest, 0, QStringLiteral("Тема:"), item("TEMANAME"));
    addLabelledText(quest, quest.bottom(), QStringLiteral("Документ:"), item("DOCNAME"));
    // [Line#] numbers the items as they print.
    addText(quest, kInset, quest.bottom(), kWidth, QStringLiteral("ТЕСТОВОЕ  ЗАДАНИЕ № [Line#]"),
            true);
    addText(quest, kInset, quest.bottom(), kWidth,
            QStringLiteral("Тема/ур: ") + item("TEMACODE") + u'/' + item("TEMALEVEL") +
                QStringLiteral("        Документ/ур:") + item("DOCCODE") + u'/' + item("DOCLEVEL") +
                QStringLiteral("        Раздел:") + item("RAZDCODE") +
                QStringLiteral("        Глава:") + item("GLAVACODE") +
                QStringLiteral("        Параграф:") + item("PARACODE") +
                QStringLiteral("        №:") + item("QUESTCODE") +
                QStringLiteral("                Код задания/ур:") + item("SYSQUESTCODE") + u'/' +
                item("SYSQUESTLEVEL"),
            false, true);
    // A dotted bottom line closes each item.
    addText(quest, kInset, quest.bottom(), kWidth, item("QUESTTEXT")).frame = {Frame::Bottom,
                                                                               Frame::Dotted};
    quest.height = quest.bottom() + 0.2;

    // The set parameter is set only now because the layout above reads no data.
    dstQCard.setParam(QStringLiteral("QCardSetCode"), qcardSetCode);
    // The guard is made before the sets open, so it covers prepare() and anything that throws; the
    // items set is listed first.
    data::CloseGuard closer{&dstQCardList_full, &dstQCard};
    dstQCard.open();
    dstQCardList_full.open();
    return r.prepare();
}
