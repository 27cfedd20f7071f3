#pragma once

#include "LinkForm.h"

#include <QPointer>
#include <memory>
#include <optional>

namespace Ui {
class TfmDocMove;
}

// "Темы, содержащие документ": the themes of the document CurDocCode/CurDocLevel (upper grid
// ehTemaList over dstTemaFrom, with the number of the document's items in each) and the
// themes without it (lower grid ehToTema over dstTemaTo), linked and unlinked with "Добавить
// тему" and "Убрать тему" (see TLinkForm). "Поменять темы" moves the document with all its
// items from the current upper theme to the current lower one (links::moveDocument), after
// a question, committed at once. What a user of a lower level may do depends on the levels
// of the document and of the two current themes (updateButtons()).
//
// The "Заданий" cell button of the upper grid shows the item editor modally on that theme
// and the document (TLinkForm::showQuests); the list re-reads its counts afterwards.
//
// Opened by the document list: TfmDocMove::Execute(fmDocList);
class TfmDocMove : public TLinkForm
{
    Q_OBJECT

public:
    enum TemaColumn
    {
        ColCode,
        ColLevel,
        ColName,
        ColQuests
    };

    explicit TfmDocMove(QWidget* owner = nullptr);
    ~TfmDocMove() override;

    static int Execute(QWidget* owner);

    data::DataSource* dsDoc = nullptr;    // the document (dm.dstDoc)
    data::DataSet* dstTemaFrom = nullptr; // themes holding the document (IBTransaction1)
    data::DataSource* dsTemaFrom = nullptr;
    data::DataSet* dstTemaTo = nullptr; // themes without it (IBTransaction1)
    data::DataSource* dsTemaTo = nullptr;

protected:
    void FormCreate() override;
    bank::TemaDocPair linkOf(const QVariantList& entry) const override;
    bool rowGrey(const data::DataSet* list, int row) const override;
    void updateButtons() override;

private:
    // The level of the current theme of a list; nothing on an empty list.
    std::optional<int> currentLevel(const data::DataSet* list) const;
    void bViewLibClick();
    void ehTemaListColumns3CellButtons0MouseClick();
    void bMoveClick();

    std::unique_ptr<Ui::TfmDocMove> ui;
};

extern QPointer<TfmDocMove> fmDocMove;
