#pragma once

#include "BaseFormUnit.h"

#include "ProgMembership.h"

#include <QPointer>
#include <functional>
#include <memory>

class DBGrid;
namespace data {
class DataSet;
class DataSource;
} // namespace data
namespace Ui {
class TfmQuestProg;
}

// "Подключение/отключение программ для задания": the question bank by theme (ehTemaList),
// document (ehDocList) and item (ehQuestList), and for the current item the programmes of
// CurLevel and above that hold it (ehProgAdd) and that do not (ehProgDel). "<" and ">" attach
// the item to the chosen programme or detach it; "<<" and ">>" do so for every programme of
// exactly CurLevel. A detach that leaves a programme without items of the item's theme and
// document takes that pair out of the programme's templates. Each press is one unit of work:
// a press the database refuses stores nothing and shows its error.
//
// The search panel looks through the whole bank by code or text and puts the lists on what it
// found; "Все ответы" keeps the all-answers view beside the list on the current item.
//
// Opened by the main menu: TfmQuestProg::Execute(fmMain).
class TfmQuestProg : public TBaseForm
{
    Q_OBJECT

public:
    explicit TfmQuestProg(QWidget* owner = nullptr);
    ~TfmQuestProg() override;

    static int Execute(QWidget* owner);

    data::DataSet* dstTema = nullptr;
    data::DataSource* dsTema = nullptr;
    data::DataSet* dstTemaDoc = nullptr;
    data::DataSource* dsTemaDoc = nullptr;
    data::DataSet* dstQuest = nullptr;
    data::DataSource* dsQuest = nullptr;
    data::DataSet* dstQuestProgAdd = nullptr; // programmes holding the item
    data::DataSource* dsQuestProgAdd = nullptr;
    data::DataSet* dstQuestProgDel = nullptr; // programmes not holding it
    data::DataSource* dsQuestProgDel = nullptr;
    data::DataSet* dstQuestProgAddTmp = nullptr; // work lists of a change: exactly CurLevel
    data::DataSet* dstQuestProgDelTmp = nullptr;

protected:
    void FormCreate() override;
    QList<DBGrid*> sortedGrids() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormClose();
    void setupQuestGrid();
    void updateButtons();
    void bAddClick();
    void bAddAllClick();
    void bDelClick();
    void bDelAllClick();
    void reopenProgrammes();
    membership::Key currentKey(const data::DataSet* ds, const char* code, const char* level) const;
    void changeItem(const std::function<void(membership::Change&, membership::Key,
                                             const bank::TemaDocPair&)>& body);
    QList<membership::Key> levelProgrammes(const membership::Key& item, bool holding);
    void dsQuestDataChange();
    void cbAllAnsQuestClick();
    void closeAnswers();
    void bbLibClick();
    void bPictureClick();

    std::unique_ptr<Ui::TfmQuestProg> ui;
};

extern QPointer<TfmQuestProg> fmQuestProg;
