/*
 * Builds the report of a document's items that can be previewed. A title band is filled from a
 * one-row cursor holding the listing wording and the programme, theme and document names. A data
 * band is repeated for each row of the item dataset. The dataset is walked when the report is
 * prepared, with KeepPosition guarding it.
 */
#include "ProgQuestReport.h"

#include "DataSetBase.h"
#include "DataSetCursor.h"
#include "QuestListBand.h"
#include "Report.h"
#include "RowCursor.h"

using report::Align;
using report::Band;
using report::Memo;

namespace {

// Keeps the dataset's controls quiet while the report walks it and brings the dataset back
// to its row afterwards, whatever happens in between.
class KeepPosition
{
public:
    // The bookmark is taken at construction, before prepare moves the cursor.
    explicit KeepPosition(data::DataSetBase& ds) : m_ds(ds), m_bookmark(ds.bookmark())
    {
        m_ds.disableControls();
    }
    ~KeepPosition()
    {
        // The dataset goes back only to a bookmark that is still valid on an open dataset.
        // Controls are enabled again either way, including when prepare throws.
        if (m_ds.active() && m_ds.bookmarkValid(m_bookmark))
            m_ds.gotoBookmark(m_bookmark);
        m_ds.enableControls();
    }
    KeepPosition(const KeepPosition&) = delete;
    KeepPosition& operator=(const KeepPosition&) = delete;

private:
    data::DataSetBase& m_ds;
    data::Bookmark m_bookmark;
};

// A label with the value beside it growing over the rest of the width.
void addLabelled(Band& band, double top, const QString& label, const QString& value)
{
    Memo& l = band.addMemo(0, top, 0, 0.5, label);
    l.font.bold = true;
    l.font.italic = true;
    l.wordWrap = false;
    l.width = l.textWidth();
    // The value starts where the label ends and fills the rest of the 19-wide band; a label 2.5
    // wide leaves the value 16.5.
    Memo& v = band.addMemo(l.width, top, 19 - l.width, 0.5, value);
    v.font.italic = true;
    v.stretch = report::Stretch::Grow;
}

} // namespace

report::Document printProgQuestList(data::DataSetBase& items, const ProgQuestPrintTitle& title)
{
    const bool outside = title.listing == ProgQuestPrintTitle::Listing::OutsideProgramme;
    report::RowCursor given;
    given
        .set(QStringLiteral("TITLE"),
             outside ? QStringLiteral("Список тестовых заданий, не входящих в программу:")
                     : QStringLiteral("Список тестовых заданий, входящих в программу:"))
        .set(QStringLiteral("PROGNAME"), title.progName)
        .set(QStringLiteral("TEMANAME"), title.temaName)
        .set(QStringLiteral("DOCNAME"), title.docName);
    report::DataSetCursor rows(&items);

    report::Report r;
    r.title = QStringLiteral("Список тестовых заданий");
    r.addDataset(QStringLiteral("frxTitle"), &given);
    r.addDataset(QStringLiteral("frxdstProgQuest"), &rows);

    // The band is 2.4 high: the title runs from 0 to 0.7, the programme name from 0.7 to 1.3, and
    // the theme and document lines start at 1.4 and 1.9, each 0.5 high.
    Band& header = r.addBand(Band::Kind::Title, 2.4);
    Memo& mTitle = header.addMemo(0, 0, 19, 0.7, QStringLiteral("[frxTitle.\"TITLE\"]"));
    mTitle.font = {QStringLiteral("Times New Roman"), 14, true, false};
    mTitle.align = Align::Center;
    mTitle.stretch = report::Stretch::Grow;
    Memo& mProg = header.addMemo(0, 0.7, 19, 0.6, QStringLiteral("[frxTitle.\"PROGNAME\"]"));
    mProg.font = {QStringLiteral("Times New Roman"), 14, false, true};
    mProg.align = Align::Center;
    mProg.stretch = report::Stretch::Grow;
    addLabelled(header, 1.4, QStringLiteral("по теме:"), QStringLiteral("[frxTitle.\"TEMANAME\"]"));
    addLabelled(header, 1.9, QStringLiteral("по документу:"),
                QStringLiteral("[frxTitle.\"DOCNAME\"]"));

    addQuestLines(r.addBand(Band::Kind::Data, 1.3, QStringLiteral("frxdstProgQuest")),
                  QStringLiteral("frxdstProgQuest"));

    // Constructed after the bands are set up and just before prepare, so the position is held only
    // during the walk over the rows. It is restored after prepare has produced the returned
    // document.
    KeepPosition keep(items);
    return r.prepare();
}
