#include "LinkChanges.h"

#include "DataSet.h"
#include "ErrorBox.h"
#include "QuestMove.h"
#include "SqlCommand.h"
#include "UnitOfWork.h"
#include "dmMain.h"

namespace links {

namespace {

// The link of theme %1, %2 and document %3, %4, read and removed.
const QString LinkSelectSql = QStringLiteral(
    "Select * from TemaDoc where TemaCode=%1 AND TemaLevel=%2 AND DocCode=%3 AND DocLevel=%4");
const QString LinkDeleteSql = QStringLiteral(
    "Delete from TemaDoc where TemaCode=%1 AND TemaLevel=%2 AND DocCode=%3 AND DocLevel=%4");

// A statement on one link, its keys written in as integers.
QString onLink(const QString& sql, const bank::TemaDocPair& link)
{
    return sql.arg(QString::number(link.temaCode), QString::number(link.temaLevel),
                   QString::number(link.docCode), QString::number(link.docLevel));
}

// Writes the link through the data module's dataset of links, within the transaction.
void insertLink(const bank::TemaDocPair& link)
{
    data::DataSet* ds = dm->dstTemaDoc;
    ds->open();
    ds->append();
    ds->fieldByName(QStringLiteral("TemaCode")).setAsInteger(link.temaCode);
    ds->fieldByName(QStringLiteral("TemaLevel")).setAsInteger(link.temaLevel);
    ds->fieldByName(QStringLiteral("DocCode")).setAsInteger(link.docCode);
    ds->fieldByName(QStringLiteral("DocLevel")).setAsInteger(link.docLevel);
    ds->post();
    ds->applyUpdates();
}

} // namespace

bool linkExists(const bank::TemaDocPair& link)
{
    data::DataSet dstChek;
    dstChek.setDatabase(dm->DB_BTZ);
    dstChek.setTransaction(dm->IBTransaction1);
    dstChek.setReadOnly(true);
    dstChek.setSelectSql(onLink(LinkSelectSql, link));
    dstChek.open();
    const bool found = !dstChek.isEmpty();
    dstChek.close();
    return found;
}

void addLink(const bank::TemaDocPair& link)
{
    if (!linkExists(link))
        insertLink(link);
}

void removeLink(const bank::TemaDocPair& link)
{
    data::SqlCommand sqlUpdQuest;
    sqlUpdQuest.setDatabase(dm->DB_BTZ);
    sqlUpdQuest.setTransaction(dm->IBTransaction2);
    sqlUpdQuest.setSql(onLink(LinkDeleteSql, link));
    sqlUpdQuest.execute();
}

void moveDocument(const bank::TemaDocPair& from, int toTemaCode, int toTemaLevel)
{
    addLink({toTemaCode, toTemaLevel, from.docCode, from.docLevel});
    // Item by item even without a link: the target pair may hold items left from an
    // earlier link, whose numbers must not be met twice.
    bank::moveQuestsToTema(dm->IBTransaction2, from, toTemaCode, toTemaLevel);
    removeLink(from);
}

bool runChange(QWidget* owner, const std::function<void()>& change)
{
    bool done = true;
    try {
        data::UnitOfWork work(dm->IBTransaction2, data::UnitOfWork::Begin::Join);
        change();
        work.commit();
    } catch (const std::exception& error) {
        done = false;
        // A link inserted but not written stays out of the cache.
        try {
            if (dm->dstTemaDoc->active())
                dm->dstTemaDoc->cancelUpdates();
        } catch (const std::exception&) {
        }
        dlg::showError(error, owner);
    }
    dm->dstTemaDoc->close();
    return done;
}

} // namespace links
