#pragma once

#include "BaseFormUnit.h"
#include "ProgScope.h"

#include <QPointer>
#include <memory>

class DBGrid;
namespace data {
class DataSet;
class DataSource;
} // namespace data
namespace Ui {
class TfmProgQuest;
}

// "Добавление/исключение заданий из программы": the items of the programme CurProgCode /
// CurProgLevel by theme and document, in four read-only grids (the programme, its themes,
// the theme's documents, the document's items). Three states:
//   removal   (the first one) every list shows what belongs to the programme; "Исключить"
//             takes the scope out of it;
//   addition  every list shows what lies outside it; "Добавить" puts the scope in;
//   viewing   when EditMode is off or the programme lies below CurLevel: the lists of the
//             removal state, nothing changes.
// The scope follows the grid entered last: the programme (nothing), a theme, a document, an
// item, or, from the item grid's "Раздел" and "Глава" columns, the item's section or
// chapter. Every change is one unit of work (membership::change); the lists show the
// result afterwards. "Печать" previews the printed list of the document's items, "Все
// ответы" keeps the answers view on the current item (closed with the form), and the item
// text's buttons show the item's library document and picture.
//
// Opened by the programme list: CurProgCode/Level/Name and EditMode set, then
// TfmProgQuest::Execute(owner).
class TfmProgQuest : public TBaseForm
{
    Q_OBJECT

public:
    enum class State
    {
        Removal,
        Addition,
        Viewing
    };

    explicit TfmProgQuest(QWidget* owner = nullptr);
    ~TfmProgQuest() override;

    static int Execute(QWidget* owner);

    State state() const { return m_state; }

    using Scope = progquest::Scope;
    // What "Добавить" and "Исключить" act on: the grid entered last chooses it.
    Scope ScopeKind = Scope::None;

    data::DataSet* dstProg = nullptr;
    data::DataSource* dsProg = nullptr;
    data::DataSet* dstTema = nullptr;
    data::DataSource* dsTema = nullptr;
    data::DataSet* dstTemaDoc = nullptr;
    data::DataSource* dsTemaDoc = nullptr;
    data::DataSet* dstProgQuest = nullptr;
    data::DataSource* dsProgQuest = nullptr;

    void rbAddClick();
    void rbDelClick();
    void bAddClick();
    void bDelClick();
    void bPrintClick();

protected:
    void FormCreate() override;
    QList<DBGrid*> sortedGrids() const override;

private:
    void setupGrids();
    // Switches the lists to the statements of the membership (keeping their positions).
    void switchState(State state);
    void setScope(Scope scope);
    void questColumnEntered(int column);
    void UpdateActionButtons();
    // Adds the scope to the programme or removes it, after the question of a scope wider
    // than one item, in one unit of work, and shows the lists again.
    void changeScope(bool adding);
    // Whether the lists hold what the scope acts on.
    bool scopeListed() const;
    // The programme, theme, document and item the lists stand on.
    progquest::Target currentTarget() const;
    // Shows the lists again after a change (or a failed one): the documents at row docRow
    // (0: where they stand), the items at row itemRow (0: the first).
    void redisplay(int docRow, int itemRow);
    void FormClose();
    void cbAllAnsQuestClick();
    void dsProgQuestDataChange();
    void showLibrary();
    void showPicture();

    std::unique_ptr<Ui::TfmProgQuest> ui;
    State m_state = State::Removal;
};

extern QPointer<TfmProgQuest> fmProgQuest;
