#include "LinkChanges.h"

#include "DataSet.h"
#include "Dialogs.h"
#include "QuestMove.h"
#include "SqlCommand.h"
#include "dmMain.h"

namespace links {

namespace {

// "TemaCode=1 AND TemaLevel=1 AND DocCode=2 AND DocLevel=1"
QString linkCondition(const bank::TemaDocPair& link)
{
    return QStringLiteral("TemaCode=%1 AND TemaLevel=%2 AND DocCode=%3 AND DocLevel=%4")
        .arg(QString::number(link.temaCode), QString::number(link.temaLevel),
             QString::number(link.docCode), QString::number(link.docLevel));
}

fb::Transaction* linkTransaction()
{
    fb::Transaction* transaction = dm->IBTransaction2;
    transaction->startIfInactive();
    return transaction;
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

void deleteLink(const bank::TemaDocPair& link)
{
    data::SqlCommand sqlUpdQuest;
    sqlUpdQuest.setDatabase(dm->DB_BTZ);
    sqlUpdQuest.setTransaction(dm->IBTransaction2);
    sqlUpdQuest.setSql(QStringLiteral("Delete from TemaDoc where ") + linkCondition(link));
    sqlUpdQuest.execute();
}

} // namespace

bool linkExists(const bank::TemaDocPair& link)
{
    data::DataSet dstChek;
    dstChek.setDatabase(dm->DB_BTZ);
    dstChek.setTransaction(dm->IBTransaction1);
    dstChek.setReadOnly(true);
    dstChek.setSelectSql(QStringLiteral("Select * from TemaDoc where ") + linkCondition(link));
    dstChek.open();
    const bool found = !dstChek.isEmpty();
    dstChek.close();
    return found;
}

void addLink(const bank::TemaDocPair& link)
{
    fb::Transaction* transaction = linkTransaction();
    if (!linkExists(link))
        insertLink(link);
    transaction->commit();
}

void removeLink(const bank::TemaDocPair& link)
{
    fb::Transaction* transaction = linkTransaction();
    deleteLink(link);
    transaction->commit();
}

void moveDocument(const bank::TemaDocPair& from, int toTemaCode, int toTemaLevel)
{
    fb::Transaction* transaction = linkTransaction();
    const bank::TemaDocPair to{toTemaCode, toTemaLevel, from.docCode, from.docLevel};
    if (!linkExists(to))
        insertLink(to);
    // Item by item even without a link: the target pair may hold items left from an
    // earlier link, whose numbers must not be met twice.
    bank::moveQuestsToTema(transaction, from, toTemaCode, toTemaLevel);
    deleteLink(from);
    transaction->commit();
}

bool runChange(QWidget* owner, const std::function<void()>& change)
{
    bool done = true;
    try {
        change();
    } catch (const std::exception& error) {
        done = false;
        try {
            if (dm->dstTemaDoc->active())
                dm->dstTemaDoc->cancelUpdates();
            if (dm->IBTransaction2->active())
                dm->IBTransaction2->rollback();
        } catch (const std::exception&) {
        }
        dlg::message(QStringLiteral("Ошибка"), QString::fromUtf8(error.what()), dlg::Icon::Error,
                     dlg::Buttons::Ok, owner);
    }
    dm->dstTemaDoc->close();
    return done;
}

} // namespace links
