#pragma once

#include "BaseFormUnit.h"

#include <QPointer>
#include <memory>

class DBGrid;
class LevelRule;
namespace data {
class DataSource;
}
namespace report {
struct Document;
}
namespace Ui {
class TfmProgPrint;
}

// "Печать по программам обучения": the programmes (ehProgList over dm.dstProg) above the
// documents (ehDocList over dm.dstDoc), both read-only, with their lower-level rows grey.
// "Печать заданий" and "Печать документов" print the items and the documents of the current
// programme theme by theme, "Печать программ" the programmes that use the current document;
// each report is prepared afresh on the press (ProgPrintReportBuilder) and shown in the
// preview window, which prints and exports it. The report datasets are open only while a
// report is prepared.
//
// Opened by the main menu: TfmProgPrint::Execute(fmMain); the form opens dm.dstProg and
// dm.dstDoc and closes them when it closes.
class TfmProgPrint : public TBaseForm
{
    Q_OBJECT

public:
    explicit TfmProgPrint(QWidget* owner = nullptr);
    ~TfmProgPrint() override;

    static int Execute(QWidget* owner);

    data::DataSource* dsProg = nullptr;
    data::DataSource* dsDoc = nullptr;

protected:
    void FormCreate() override;
    QList<DBGrid*> sortedGrids() const override;

private:
    void FormClose();
    void bPrintDocClick();
    void bAllQuestPrntClick();
    void bPrintProgClick();
    void bViewLibClick();
    void showReport(const report::Document& document);

    std::unique_ptr<Ui::TfmProgPrint> ui;
    LevelRule* m_progLevels = nullptr;
    LevelRule* m_docLevels = nullptr;
};

extern QPointer<TfmProgPrint> fmProgPrint;
