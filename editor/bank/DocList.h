#pragma once

#include "ListForm.h"

#include <memory>

class LevelRule;
class QPushButton;
namespace Ui {
class TfmDocList;
}

// "Справочник документов": the documents of the question bank with their item counts (grid
// ehDocList over the data module's dm.dstDoc, whose handlers give new rows CurLevel, write
// posts at once and guard deletes). Rows of a lower level are grey and can be neither changed
// nor deleted (LevelRule). Every data change stores the current document in CurDocCode and
// CurDocLevel.
//
// "Адрес размещения" holds the document's library reference; it is not typed but set with
// its cell buttons: "Посмотреть документ" opens it in the library browser, "Выбор файла
// документа в библиотеке" (row being edited, level not below CurLevel) chooses an HTML file
// inside the library folder (chooseLibRef). The cell button of "Темы" opens the themes of the
// document (TfmDocMove).
//
// From the main menu, with dm.dstDoc open: TfmDocList::Execute(fmMain);
class TfmDocList : public TListForm
{
    Q_OBJECT

public:
    enum Column
    {
        ColCode,
        ColLevel,
        ColName,
        ColFile,
        ColTemas,
        ColQuests
    };
    // The cell buttons of ColFile.
    enum FileButton
    {
        ViewButton,
        ChooseButton
    };

    explicit TfmDocList(QWidget* owner = nullptr);
    ~TfmDocList() override;

    static int Execute(QWidget* owner);

protected:
    void FormCreate() override;
    void GetCellParams(DBGridCellParams& params) override;

private:
    void dsDocDataChange();
    bool viewEnabled(int row) const;
    bool chooseEnabled(int row) const;
    void bViewLibClick();
    void bLibFileClick();
    void ehDocListColumns4CellButtons0MouseClick();

    std::unique_ptr<Ui::TfmDocList> ui;
    LevelRule* m_levels = nullptr;
};

extern QPointer<TfmDocList> fmDocList;
