#pragma once

#include "BaseFormUnit.h"
#include "ProgQuestSql.h"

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
    int ScopeKind = 0;

    DBGrid* grid(const char* name) const;

    data::DataSet* dstProg = nullptr;
    data::DataSet* dstTema = nullptr;
    data::DataSet* dstTemaDoc = nullptr;
    data::DataSet* dstProgQuest = nullptr;

    void rbAddClick();
    void rbDelClick();
    void bAddClick();
    void bDelClick();
    void bPrintClick();

protected:
    void FormCreate() override;
    void showEvent(QShowEvent* event) override;

private:
    void setupGrids();
    // Switches the lists to the statements of the membership (keeping their positions).
    void switchState(State state);
    void setScope(int kind);
    void questColumnEntered(int column);
    void UpdateActionButtons();
    // Adds or removes the scope; true when something was asked for and written.
    void changeScope(bool adding);
    // Shows the lists again after a change (or a failed one).
    void redisplay(int docRow, int itemRow);
    void FormClose();
    void cbAllAnsQuestClick();
    void dsProgQuestDataChange();
    void showLibrary();
    void showPicture();

    std::unique_ptr<Ui::TfmProgQuest> ui;
    State m_state = State::Removal;
    data::DataSource* dsProg = nullptr;
    data::DataSource* dsTema = nullptr;
    data::DataSource* dsTemaDoc = nullptr;
    data::DataSource* dsProgQuest = nullptr;
};

extern QPointer<TfmProgQuest> fmProgQuest;
