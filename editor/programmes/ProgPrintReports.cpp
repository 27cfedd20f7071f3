/*
 * Defines the statements and layouts of three printed lists. The constructor sets up four view
 * datasets on the given connection and chains them: themes, then their documents, then the
 * documents' items. documentList and questList nest a document band inside a theme band, and
 * questList adds an item band inside the document band. Both then call prepareNested, which
 * registers the cursors, sets the programme key and opens the chain master first for the length of
 * one prepare. programmeList lays out one flat band over dstProg and opens only that dataset.
 */
#include "ProgPrintReports.h"

#include "CloseGuard.h"
#include "ListColumns.h"
#include "QuestListBand.h"

using report::Align;
using report::Band;
using report::Font;
using report::Frame;
using report::Memo;
using report::Stretch;

namespace {

// The themes holding items of the programme, with the number of such items.
const QString PrintTemaSql = QStringLiteral(
    "Select t.TemaCode, t.TemaLevel, t.TemaName, p.ProgCode, p.ProgLevel, "
    "(Select count(*) from Quest q where q.TemaCode= t.TemaCode AND q.TemaLevel= t.TemaLevel "
    "AND EXISTS (Select * from QuestProg qp where qp.ProgCode= :ProgCode AND qp.ProgLevel= "
    ":ProgLevel AND qp.SysQuestCode= q.SysQuestCode AND qp.SysQuestLevel= q.SysQuestLevel)) "
    "as qCnt from TEMA t, Programm p where p.ProgCode= :ProgCode AND p.ProgLevel = :ProgLevel "
    "AND EXISTS (Select * from Quest q where q.TemaCode= t.TemaCode AND q.TemaLevel= "
    "t.TemaLevel AND EXISTS (Select * from QuestProg qp where q.SysQuestCode= qp.SysQuestCode "
    "AND q.SysQuestLevel= qp.SysQuestLevel AND qp.ProgCode= :ProgCode AND qp.ProgLevel = "
    ":ProgLevel)) GROUP BY t.TemaCode, t.TemaLevel, t.TemaName, p.ProgCode, p.ProgLevel "
    "ORDER BY t.TemaLevel, t.TemaCode");

// The documents linked to the master's theme that hold items of that theme in the
// programme, with the number of such items.
const QString PrintTemaDocSql = QStringLiteral(
    "Select d.DocCode, d.DocLevel, d.DocName, td.TemaCode, td.TemaLevel, "
    "(Select count(*) from Quest q where q.TemaCode= td.TemaCode AND q.TemaLevel= td.TemaLevel "
    "AND q.DocCode= d.DocCode AND q.DocLevel= d.DocLevel AND EXISTS (Select * from QuestProg "
    "qp where qp.ProgCode= :ProgCode AND qp.ProgLevel= :ProgLevel AND qp.SysQuestCode= "
    "q.SysQuestCode AND qp.SysQuestLevel= q.SysQuestLevel)) as qCnt "
    "from Doc d, TemaDoc td where td.DocCode= d.DocCode AND td.DocLevel= d.DocLevel AND "
    "td.TemaCode= :TemaCode AND td.TemaLevel= :TemaLevel AND EXISTS (Select * from Quest q "
    "where q.TemaCode= td.TemaCode AND q.TemaLevel= td.TemaLevel AND q.DocCode= d.DocCode AND "
    "q.DocLevel= d.DocLevel AND EXISTS (Select * from QuestProg qp where qp.ProgCode= "
    ":ProgCode AND qp.ProgLevel= :ProgLevel AND qp.SysQuestCode= q.SysQuestCode AND "
    "qp.SysQuestLevel= q.SysQuestLevel)) ORDER BY d.DocLevel, d.DocCode");

// The master document's items of the master theme in the programme.
const QString PrintQuestSql = QStringLiteral(
    "Select * from Quest q where q.TemaCode= :TemaCode AND q.TemaLevel= :TemaLevel AND "
    "q.DocCode= :DocCode AND q.DocLevel= :DocLevel AND EXISTS (Select * from QuestProg qp "
    "where qp.ProgCode= :ProgCode AND qp.ProgLevel= :ProgLevel AND qp.SysQuestCode= "
    "q.SysQuestCode AND qp.SysQuestLevel= q.SysQuestLevel) ORDER BY RazdCode, GlavaCode, "
    "ParaCode, QuestCode");

// The programmes holding items of the document, with the number of their links to its
// items.
const QString PrintProgSql = QStringLiteral(
    "Select p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel, (Select count(*) from QuestProg "
    "qp, Quest q where qp.ProgCode= p.ProgCode AND qp.ProgLevel= p.ProgLevel AND "
    "q.SysQuestCode= qp.SysQuestCode AND q.SysQuestLevel= qp.SysQuestLevel AND q.DocCode= "
    ":DocCode AND q.DocLevel= :DocLevel) as qCnt from Programm p where EXISTS (Select * from "
    "QuestProg qp, Quest q where qp.ProgCode= p.ProgCode AND qp.ProgLevel= p.ProgLevel AND "
    "q.SysQuestCode= qp.SysQuestCode AND q.SysQuestLevel= qp.SysQuestLevel AND q.DocCode= "
    ":DocCode AND q.DocLevel= :DocLevel) ORDER BY p.ProgNum, p.ProgLevel, p.ProgCode");

const Font kHeading{QStringLiteral("Times New Roman"), 14, true, false};
const Font kHeadingName{QStringLiteral("Times New Roman"), 14, true, true};
const Font kLabel{QStringLiteral("Arial"), 10, true, true};
const Font kThemeName{QStringLiteral("Arial"), 12, true, true};
const Font kCount{QStringLiteral("Arial"), 10, false, true};
const Font kName{QStringLiteral("Arial"), 10, true, false};

// Every memo starts one line high (0.5) with the given font and alignment. Callers change the
// height or stretch afterwards where a cell needs more room.
Memo& addMemo(Band& band, double left, double top, double width, const QString& text,
              const Font& font = {}, Align align = Align::Left)
{
    Memo& memo = band.addMemo(left, top, width, 0.5, text);
    memo.font = font;
    memo.align = align;
    return memo;
}

// A caption of the layout: one line, shown whole.
Memo& addCaption(Band& band, double left, double top, double width, const QString& text,
                 const Font& font = {})
{
    Memo& memo = addMemo(band, left, top, width, text, font);
    memo.wordWrap = false;
    return memo;
}

// Stretch::Grow lets the memo grow downward to fit long text, such as theme, document and
// programme names.
Memo& addGrowing(Band& band, double left, double top, double width, const QString& text,
                 const Font& font = {}, Align align = Align::Left)
{
    Memo& memo = addMemo(band, left, top, width, text, font, align);
    memo.stretch = Stretch::Grow;
    return memo;
}

// The heading and the programme's name of a programme list's title.
void addProgrammeHeading(Band& title, const QString& heading)
{
    addMemo(title, 0, 0, 19, heading, kHeading, Align::Center).height = 0.7;
    addGrowing(title, 0, 0.7, 19, QStringLiteral("[frxProg.\"PROGNAME\"]"), kHeadingName,
               Align::Center)
        .height = 0.6;
}

// A document's name with its item count beside it, the count cell as high as the name.
void addDocumentName(Band& band, double top)
{
    // The name and count cells are 16.9 + 2.1 = 19 wide, the full band. Stretch::ToBand makes the
    // count cell as tall as the band grown by the name, so the two dotted bottom lines stay level.
    Memo& name = addGrowing(band, 0, top, 16.9, QStringLiteral("[frxDocList.\"DOCNAME\"]"), kName);
    name.frame = {Frame::Bottom, Frame::Dotted};
    Memo& count = addMemo(band, 16.9, top, 2.1, QStringLiteral("[frxDocList.\"QCNT\"]"));
    count.stretch = Stretch::ToBand;
    count.frame = {Frame::Bottom, Frame::Dotted};
}

// The bracketed [dataset."FIELD"] parts are filled in from the registered cursor of that name for
// each printed row.
const QString kThemeCodes =
    QStringLiteral("Код: [frxTemaList.\"TEMACODE\"];    Уровень: [frxTemaList.\"TEMALEVEL\"]");
const QString kDocCodes =
    QStringLiteral("Код: [frxDocList.\"DOCCODE\"];   Уровень:[frxDocList.\"DOCLEVEL\"]");

} // namespace

ProgPrintReportBuilder::ProgPrintReportBuilder(fb::Database* database, fb::Transaction* transaction)
{
    const listcols::Connection on{database, transaction};
    // The four datasets share one connection and transaction. Their statements are fixed here, and
    // only their parameters change per report.
    listcols::setUpViewDataSet(dstTema, "dstTema", PrintTemaSql, on);
    listcols::setUpViewDataSet(dstTemaDoc, "dstTemaDoc", PrintTemaDocSql, on);
    listcols::setUpViewDataSet(dstQuest, "dstQuest", PrintQuestSql, on);
    listcols::setUpViewDataSet(dstProg, "dstProg", PrintProgSql, on);
    // The programme key travels from the themes to their documents; the items take it
    // from the parameters.
    dstTemaDoc.setMasterSource(&dsTema);
    dstQuest.setMasterSource(&dsTemaDoc);
}

ProgPrintReportBuilder::~ProgPrintReportBuilder() = default;

report::Document ProgPrintReportBuilder::documentList(const ProgPrintProgramme& programme)
{
    report::Report r;
    r.title = QStringLiteral("Список документов по программе");

    // The title band holds two lines: the heading at 0 (0.7 high) and the programme name at 0.7,
    // which can grow.
    Band& title = r.addBand(Band::Kind::Title, 1.3);
    addProgrammeHeading(title, QStringLiteral("Список документов по программе:"));

    Band& theme = r.addBand(Band::Kind::Data, 1.4, QStringLiteral("frxTemaList"));
    // The caption, 1.7 wide, and the codes, 17.3 wide, share one line and together fill the width
    // of 19.
    addCaption(theme, 0, 0.4, 1.7, QStringLiteral("по теме:"), kLabel);
    addMemo(theme, 1.7, 0.4, 17.3, kThemeCodes);
    addGrowing(theme, 0, 0.9, 19, QStringLiteral("[frxTemaList.\"TEMANAME\"]"), kThemeName,
               Align::Center)
        .frame = {Frame::Bottom, Frame::Dotted};

    // The detail band repeats once for each document row of the current theme, which is what the
    // master link of dstTemaDoc provides.
    Band& doc = theme.addDetail(1.0, QStringLiteral("frxDocList"));
    addMemo(doc, 0, 0, 16.9, kDocCodes);
    addCaption(doc, 16.9, 0, 2.1, QStringLiteral("Заданий"));
    addDocumentName(doc, 0.5);

    // False leaves dstQuest closed, since this layout has no item band.
    return prepareNested(r, programme, false);
}

report::Document ProgPrintReportBuilder::questList(const ProgPrintProgramme& programme)
{
    report::Report r;
    r.title = QStringLiteral("Список заданий по программе");

    Band& title = r.addBand(Band::Kind::Title, 1.8);
    addProgrammeHeading(title, QStringLiteral("Список заданий по программе:"));
    // [frxProg."qCnt"] comes from m_given, which prepareNested fills with programme.questCount.
    addMemo(title, 0, 1.3, 19, QStringLiteral("(Всего тестовых заданий: [frxProg.\"qCnt\"] )"),
            kCount, Align::Center);

    Band& theme = r.addBand(Band::Kind::Data, 1.9, QStringLiteral("frxTemaList"));
    // This layout is indented by 2.0: 2.0 + 1.7 + 15.3 = 19, so the caption and codes still end at
    // the right edge.
    addCaption(theme, 2.0, 0.4, 1.7, QStringLiteral("по теме:"), kLabel);
    addMemo(theme, 3.7, 0.4, 15.3, kThemeCodes);
    addGrowing(theme, 1.0, 0.9, 17, QStringLiteral("[frxTemaList.\"TEMANAME\"]"), kThemeName,
               Align::Center);
    addGrowing(theme, 0, 1.4, 19,
               QStringLiteral("(Всего тестовых заданий: [frxTemaList.\"qCnt\"] )"), kCount,
               Align::Center)
        .frame = {Frame::Bottom, Frame::Dotted};

    Band& doc = theme.addDetail(1.5, QStringLiteral("frxDocList"));
    addCaption(doc, 2.0, 0.5, 2.8, QStringLiteral("по документу:"), kLabel);
    addMemo(doc, 4.8, 0.5, 12.1, kDocCodes);
    addCaption(doc, 16.9, 0.5, 2.1, QStringLiteral("Заданий"));
    addDocumentName(doc, 1.0);

    // The innermost band repeats per item of the current document. addQuestLines supplies its
    // cells from the frxQuest cursor.
    addQuestLines(doc.addDetail(1.3, QStringLiteral("frxQuest")), QStringLiteral("frxQuest"));

    return prepareNested(r, programme, true);
}

report::Document ProgPrintReportBuilder::prepareNested(report::Report& r,
                                                       const ProgPrintProgramme& programme,
                                                       bool withItems)
{
    // m_given is shared with programmeList. Clearing it first keeps values set by an earlier call
    // on the same builder out of this title.
    m_given.clear();
    m_given.set(QStringLiteral("PROGNAME"), programme.name)
        .set(QStringLiteral("qCnt"), programme.questCount);
    // All four cursors are registered even when withItems is false. Unopened dstQuest then stands
    // behind frxQuest, which that layout never uses.
    r.addDataset(QStringLiteral("frxProg"), &m_given);
    r.addDataset(QStringLiteral("frxTemaList"), &frxTemaList);
    r.addDataset(QStringLiteral("frxDocList"), &frxDocList);
    r.addDataset(QStringLiteral("frxQuest"), &frxQuest);

    // Only the themes and the items take the programme from parameters. The documents read it from
    // their master theme row.
    for (data::DataSet* ds : {&dstTema, &dstQuest}) {
        ds->setParam(QStringLiteral("ProgCode"), programme.code);
        ds->setParam(QStringLiteral("ProgLevel"), programme.level);
    }
    // The guard closes the datasets once this function returns, through the return or an exception
    // from opening or preparing, so they are open only while the report is built. Details are
    // listed before their masters.
    data::CloseGuard closer{&dstQuest, &dstTemaDoc, &dstTema};
    // The masters open first, so each detail opens against its master's current row.
    dstTema.open();
    dstTemaDoc.open();
    if (withItems)
        dstQuest.open();
    return r.prepare();
}

report::Document ProgPrintReportBuilder::programmeList(const ProgPrintDocument& document)
{
    report::Report r;
    r.title = QStringLiteral("Документ");

    Band& title = r.addBand(Band::Kind::Title, 1.6);
    addMemo(title, 0, 0, 19, QStringLiteral("Документ"), kHeading, Align::Center).height = 0.6;
    addGrowing(title, 1.0, 0.6, 17, QStringLiteral("[frxDoc.\"DOCNAME\"]"),
               {QStringLiteral("Times New Roman"), 12, true, true});
    addMemo(title, 0, 1.1, 19, QStringLiteral("входит в программы:"), kName);

    Band& prog = r.addBand(Band::Kind::Data, 1.1, QStringLiteral("frxdstProg"));
    addMemo(
        prog, 0, 0, 17,
        QStringLiteral("Уровень: [frxdstProg.\"PROGLEVEL\"];      Код: [frxdstProg.\"PROGCODE\"]"))
        .frame = {Frame::Top, Frame::Solid};
    // The label and the count sit on two lines of one cell. The cell is 0.9 high and is stretched
    // to the band so its top frame lines up with the codes cell.
    Memo& count =
        addMemo(prog, 17, 0, 2, QStringLiteral("Заданий:\r\n[frxdstProg.\"QCNT\"]"), kCount);
    count.height = 0.9;
    count.stretch = Stretch::ToBand;
    count.frame = {Frame::Top, Frame::Solid};
    addGrowing(prog, 1.0, 0.5, 16, QStringLiteral("[frxdstProg.\"PROGNAME\"]"),
               {QStringLiteral("Arial"), 12, false, false});

    // Only DOCNAME is set, since this title reads nothing else from frxDoc.
    m_given.clear();
    m_given.set(QStringLiteral("DOCNAME"), document.name);
    r.addDataset(QStringLiteral("frxDoc"), &m_given);
    r.addDataset(QStringLiteral("frxdstProg"), &frxdstProg);

    dstProg.setParam(QStringLiteral("DocCode"), document.code);
    dstProg.setParam(QStringLiteral("DocLevel"), document.level);
    // The guard closes dstProg once this function returns, even if preparing throws.
    data::CloseGuard closer{&dstProg};
    dstProg.open();
    return r.prepare();
}
