#pragma once

#include "LinkForm.h"

#include <QPointer>
#include <memory>

namespace Ui {
class TfmTemaDoc;
}

// "Документы, входящие в тему": the documents of the theme current in dm.dstTema (upper grid
// ehDocList over dstTemaDoc, with the number of the pair's items) and the documents not in it
// (lower grid ehAllDoc over dstChangeDoc), linked and unlinked with "Добавить документ" and
// "Убрать документ" (see TLinkForm). A link of a theme and a document that are both of a
// lower level is grey and can be neither added nor removed.
//
// The "Заданий" cell button of the upper grid shows the item editor modally on the theme and
// that document (TLinkForm::showQuests); the list re-reads its counts afterwards.
//
// Opened by the theme list: TfmTemaDoc::Execute(fmTemaList);
class TfmTemaDoc : public TLinkForm
{
    Q_OBJECT

public:
    enum DocListColumn
    {
        ColCode,
        ColLevel,
        ColName,
        ColQuests
    };

    explicit TfmTemaDoc(QWidget* owner = nullptr);
    ~TfmTemaDoc() override;

    static int Execute(QWidget* owner);

    data::DataSet* dstTemaDoc = nullptr; // documents linked to the theme (IBTransaction2)
    data::DataSource* dsTemaDoc = nullptr;
    data::DataSet* dstChangeDoc = nullptr; // documents not linked to it (IBTransaction1)
    data::DataSource* dsChangeDoc = nullptr;

protected:
    bank::TemaDocPair linkOf(const QVariantList& entry) const override;
    bool rowGrey(const data::DataSet* list, int row) const override;
    void updateButtons() override;

private:
    void bViewLibClick();
    void ehDocListColumns3CellButtons0MouseClick();

    std::unique_ptr<Ui::TfmTemaDoc> ui;
    QString m_viewLibRef;
};

extern QPointer<TfmTemaDoc> fmTemaDoc;
