/*
 * Builds and reads one large document of the question bank. fill() inserts a theme, two documents
 * and the items of document 1 through an execute block, then writes each picture body by an update
 * in a second transaction. ItemsInAddressOrder reads document 1's items without pictures into
 * KeptItems and orders them. ItemEditorShown adds the editor's other first selects.
 * dataWithoutPictures() runs the same select but only sums readRow() sizes.
 */
#include "BigDocument.h"

#include "Bank.h"
#include "FbDatabase.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "HandSql.h"
#include "SqlRows.h"

#include <QString>

namespace bench {

// The parameter names are in mixed case; bind() looks them up lower-cased, which is why
// documentKey() uses lower-case keys.
const char* const Where = " where TemaCode = :TemaCode and DocCode = :DocCode and TemaLevel = "
                          ":TemaLevel and DocLevel = :DocLevel";

// The bytes follow from the position and the seed (the item's code), so each picture differs. The
// & 0xFF keeps each value within one byte before the cast.
QByteArray picture(int seed)
{
    QByteArray bytes(PictureBytes, Qt::Uninitialized);
    for (int i = 0; i < PictureBytes; ++i)
        bytes[i] = char((i * 13 + seed + i / 509) & 0xFF);
    return bytes;
}

// Items 1 to items all go into document 1; document 2 is linked to the theme but gets no items.
// Only the codes divisible by PictureEvery get a PictFile and PictComment. For example, items =
// 250 marks items 100 and 200, as picturesOf(250) = 2.
void fill(fb::Database* db, int items)
{
    testenv::execute(
        *db,
        QStringList{
            "insert into Tema values (1, 1, 'Тема')",
            "insert into Doc (DocCode, DocLevel, DocName) values (1, 1, 'Правила')",
            "insert into Doc (DocCode, DocLevel, DocName) values (2, 1, 'Другой')",
            "insert into TemaDoc values (1, 1, 1, 1)",
            "insert into TemaDoc values (1, 1, 2, 1)",
            QStringLiteral(
                "execute block as declare i integer = 1; begin while (i <= %1) do begin "
                "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, "
                "DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, "
                "HelpFile, PictFile, PictComment) values (:i, 1, 1, 1, 1, 1, mod(:i, 7) + 1, "
                "mod(:i, 5) + 1, mod(:i, 3) + 1, :i, mod(:i, 4) + 1, %3, 'rules/part' || "
                "mod(:i, 9) || '.htm#p' || :i, iif(mod(:i, %2) = 0, '.png', null), "
                "iif(mod(:i, %2) = 0, 'Схема ' || :i, null)); i = i + 1; end end")
                .arg(items)
                .arg(PictureEvery)
                .arg(questText("i")),
        });
    fb::Transaction tr(db);
    tr.start();
    fb::Statement put(&tr);
    put.prepare("update Quest set PictBody = :Body where SysQuestCode = :Code");
    // The step of PictureEvery hits exactly the codes the block's mod condition marked, so every
    // item that names a picture gets a body.
    for (int code = PictureEvery; code <= items; code += PictureEvery)
        execute(put, {picture(code), code});
    tr.commit();
}

namespace {

// The statements of the editor's first showing besides the items: the themes, a theme's
// documents, the items counted by theme and document.
const char* const ThemesSelect = "select TemaCode, TemaName, TemaLevel from Tema";
const char* const ThemeDocsSelect =
    "select d.DocCode, d.DocName, d.DocFile, d.DocLevel, td.TemaCode, td.TemaLevel from Doc d "
    "join TemaDoc td on td.DocCode = d.DocCode and td.DocLevel = d.DocLevel where td.TemaCode "
    "= :TemaCode and td.TemaLevel = :TemaLevel";
// One grouped pass counts every theme and document pair at once.
const char* const ItemCountsSelect = "select TemaCode, TemaLevel, DocCode, DocLevel, count(*) "
                                     "from Quest group by TemaCode, TemaLevel, DocCode, DocLevel";

QVariantMap documentKey(int doc)
{
    return {{"temacode", 1}, {"doccode", doc}, {"temalevel", 1}, {"doclevel", 1}};
}

// ItemColumns leaves out PictBody, so no picture bytes are fetched.
void prepareWithoutPictures(fb::Statement& st)
{
    st.prepare(QStringLiteral("select %1 from Quest%2")
                   .arg(QLatin1String(ItemColumns), QLatin1String(Where)));
}

} // namespace

// The items are read unordered, then sorted in memory. A count other than items ends the process,
// so the count must match what fill() wrote.
ItemsInAddressOrder::ItemsInAddressOrder(fb::Transaction* tr, int items, int doc)
{
    fb::Statement st(tr);
    prepareWithoutPictures(st);
    bind(st, documentKey(doc));
    m_items.read(st);
    m_items.orderByAddress();
    if (m_items.size() != items)
        qFatal("read %d items", m_items.size());
}

ItemsInAddressOrder::~ItemsInAddressOrder() = default;

// m_items is built in the initialiser, before the other selects. firstKey() therefore refers to
// the first item in address order, and the answers read are that item's.
ItemEditorShown::ItemEditorShown(fb::Transaction* tr, int items) : m_items(tr, items)
{
    readAll(tr, ThemesSelect, {});
    readAll(tr, ThemeDocsSelect, {{"temacode", 1}, {"temalevel", 1}});
    // Fewer than one row means Quest is empty.
    if (readAll(tr, ItemCountsSelect, {}) < 1)
        qFatal("no item counted");
    const auto [code, level] = m_items.firstKey();
    readAll(tr, ItemAnswersSelect, {{"sysquestcode", code}, {"sysquestlevel", level}});
}

// Same prepared select and key as ItemsInAddressOrder, but no rows are kept and the row count is
// not checked; only the readRow() sizes are summed.
qint64 dataWithoutPictures(fb::Transaction* tr)
{
    fb::Statement st(tr);
    prepareWithoutPictures(st);
    bind(st, documentKey(1));
    st.execute();
    qint64 bytes = 0;
    while (st.fetch())
        bytes += readRow(st);
    return bytes;
}

} // namespace bench
