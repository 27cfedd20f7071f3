#pragma once

#include "BaseFormUnit.h"

#include <QPointer>
#include <memory>

class DBGrid;
namespace data {
class DataSet;
class DataSource;
} // namespace data
namespace Ui {
class TfmProgCopy;
}

// "Копирование наборов заданий между программами": adds to a programme of the installation's
// level (the target, right) the items of another programme (the source, left): all of them
// (">>" of the themes), those of one theme (">") or of one theme and document (">" of the
// documents). Six read-only lists in three bands: the programmes, the themes of the current
// programme and the documents of the current theme, each with the number of the programme's
// items there. The target list offers the programmes of CurLevel other than the source.
//
// A copy writes only the QuestProg rows the target lacks, all of one press in one unit of
// work; afterwards every list shows the new counts and stands on the row it showed before.
// Without a source or a target nothing is written; a copy the database refuses stores
// nothing and its error is shown.
//
// Opened by the main menu: TfmProgCopy::Execute(fmMain).
class TfmProgCopy : public TBaseForm
{
    Q_OBJECT

public:
    explicit TfmProgCopy(QWidget* owner = nullptr);
    ~TfmProgCopy() override;

    static int Execute(QWidget* owner);

    data::DataSet* dstProgFrom = nullptr;
    data::DataSource* dsProgFrom = nullptr;
    data::DataSet* dstProgTo = nullptr;
    data::DataSource* dsProgTo = nullptr;
    data::DataSet* dstTemaFrom = nullptr;
    data::DataSource* dsTemaFrom = nullptr;
    data::DataSet* dstTemaTo = nullptr;
    data::DataSource* dsTemaTo = nullptr;
    data::DataSet* dstDocFrom = nullptr;
    data::DataSource* dsDocFrom = nullptr;
    data::DataSet* dstDocTo = nullptr;
    data::DataSource* dsDocTo = nullptr;
    data::DataSet* dstTemaDocs = nullptr;    // documents of one theme, for a copy
    data::DataSet* dstQuestFromTo = nullptr; // items the source has and the target lacks

protected:
    void FormCreate() override;
    QList<DBGrid*> sortedGrids() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Scope
    {
        AllThemes,
        Theme,
        Document
    };
    void FormClose();
    void copy(Scope scope);
    QList<data::DataSet*> lists() const;
    QList<DBGrid*> grids() const;

    std::unique_ptr<Ui::TfmProgCopy> ui;
};

extern QPointer<TfmProgCopy> fmProgCopy;
