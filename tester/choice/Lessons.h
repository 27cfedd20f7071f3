#pragma once

#include "BaseFormUnit.h"
#include "TestComposition.h"

#include <QPointer>
#include <memory>

class TChoiceHeader;
class TPlanPanel;
namespace Ui {
class TfmLessons;
}

// "Формирование теста": the examinee, the regulation, the programme, the testing and
// next-test dates and, for every theme of the programme that holds questions in it, how many
// questions each document gives (documents may share one count as a group; the plan panel).
//
// A free-format test starts from nothing: choosing a programme builds its plan from the
// start (every count 0, no group), also when the same programme is chosen again. A test by
// template ("Формирование теста на основе шаблона", useTemplate()) comes with the
// template's regulation, programme and plan, and its programme cannot be changed.
//
// "Тестирование" checks the choice, asks for confirmation, hands the whole choice to the
// examination and closes the form once the examination has closed. Nothing is written.
class TfmLessons : public TBaseForm
{
    Q_OBJECT

public:
    explicit TfmLessons(QWidget* owner);
    ~TfmLessons() override;

    // Creates fmLessons with owner when there is none and shows it modally: a free-format
    // test.
    static int Execute(QWidget* owner);

    // A test by template: the plan loaded from it (the programme is CurProgCode,
    // CurProgLevel, CurProgName); shown at the first activation. Call before showing.
    void useTemplate(TestComposition plan);
    // Shows or hides the next-test date with its caption.
    void setNextDateShown(bool shown);

    TPlanPanel* panel() const { return m_panel; }
    TChoiceHeader* header() const { return m_header; }

    void bProgClick();
    void bTestClick();

protected:
    void FormCreate() override;
    // The plan's grids keep the order they are given.
    QList<DBGrid*> sortedGrids() const override;
    void FormActivate() override;

private:
    void FormClose();

    std::unique_ptr<Ui::TfmLessons> ui;
    TPlanPanel* m_panel = nullptr;
    TChoiceHeader* m_header = nullptr;
    TestComposition m_template;
};

extern QPointer<TfmLessons> fmLessons;
