#include "LearnQuestions.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Host.h"
#include "OpenLibRef.h"
#include "QuestPicture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStyle>

data::DataSet* studyDataSet(QObject* form, const char* name, const QString& sql,
                            data::DataSource* master, data::DataSource*& source)
{
    auto* ds = new data::DataSet(form);
    ds->setObjectName(QLatin1String(name));
    Host* h = host();
    ds->setDatabase(h->DB_BTZ());
    ds->setTransaction(h->IBTransaction(1));
    ds->setSelectSql(sql);
    ds->setReadOnly(true);
    if (master)
        ds->setMasterSource(master);
    source = new data::DataSource(ds, form);
    source->setObjectName(QStringLiteral("ds") + QLatin1String(name).mid(3));
    return ds;
}

TLearnQuestions::TLearnQuestions(QWidget* form, data::DataSet* quest, const Controls& controls,
                                 Order order)
    : m_form(form), m_quest(quest), m_controls(controls), m_order(order)
{
    quest->setRefreshSql(QStringLiteral("Select * from Quest where SysQuestCode= :SysQuestCode "
                                        "AND SysQuestLevel= :SysQuestLevel"));
    quest->setDeferredBlobs({QStringLiteral("PICTBODY")});

    using Col = DBGridColumn;
    DBGrid* grid = controls.grid;
    grid->setReadOnly(true);
    grid->setAllowedOperations({});
    grid->setRowLines(3);
    grid->setFooterVisible(true);
    grid->setTitleSort(true);
    Col& code = grid->addColumn(QStringLiteral("SYSQUESTCODE"), QStringLiteral("Код"));
    code.setFooter(Col::Footer::Count);
    code.setWidth(60);
    grid->addColumn(QStringLiteral("SYSQUESTLEVEL"), QStringLiteral("Ур.")).setWidth(35);
    grid->addColumn(QStringLiteral("RAZDCODE"), QStringLiteral("Раздел")).setWidth(55);
    grid->addColumn(QStringLiteral("GLAVACODE"), QStringLiteral("Глава")).setWidth(50);
    grid->addColumn(QStringLiteral("PARACODE"), QStringLiteral("Параграф")).setWidth(70);
    grid->addColumn(QStringLiteral("QUESTCODE"), QStringLiteral("№ п/п")).setWidth(50);
    Col& text = grid->addColumn(QStringLiteral("QUESTTEXT"), QStringLiteral("Задание"));
    text.setWidth(500);
    // Each button acts only on the current row, and only when the question has what it shows.
    DBGridCellButton& doc =
        text.addCellButton(DBGridCellButton::Style::Glyph, QStringLiteral("Посмотреть документ"));
    doc.glyph = form->style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    doc.enabledHandler = [this](int row) { return questionHas(row, QStringLiteral("HELPFILE")); };
    doc.clickHandler = [this](int) { bbLibClick(); };
    DBGridCellButton& pict =
        text.addCellButton(DBGridCellButton::Style::Glyph, QStringLiteral("Посмотреть рисунок"));
    pict.glyph = form->style()->standardIcon(QStyle::SP_FileDialogContentsView);
    pict.enabledHandler = [this](int row) { return questionHas(row, QStringLiteral("PICTFILE")); };
    pict.clickHandler = [this](int) { bbPictClick(); };
    grid->setFitColumns(true);

    QObject::connect(controls.bbLib, &QPushButton::clicked, form, [this] { bbLibClick(); });
    QObject::connect(controls.bbPict, &QPushButton::clicked, form, [this] { bbPictClick(); });
    quest->setAfterScroll([this](data::DataSetBase&) { questionChanged(); });
}

void TLearnQuestions::questionChanged()
{
    if (!m_quest->active())
        return;
    if (m_order == Order::DocumentFirst) {
        trackDocument();
        trackPicture();
    } else {
        trackPicture();
        trackDocument();
    }
}

void TLearnQuestions::trackDocument()
{
    const bool has = questionHas(m_quest->currentRow(), QStringLiteral("HELPFILE"));
    m_controls.bbLib->setEnabled(has);
    if (has && m_controls.cbLib->isChecked())
        bbLibClick();
}

void TLearnQuestions::trackPicture()
{
    const bool has = questionHas(m_quest->currentRow(), QStringLiteral("PICTFILE"));
    m_controls.bbPict->setEnabled(has);
    if (has && m_controls.cbPict->isChecked())
        bbPictClick();
}

bool TLearnQuestions::questionHas(int row, const QString& fieldName) const
{
    if (!m_quest->active() || row < 0 || row != m_quest->currentRow())
        return false;
    const data::Field* field = m_quest->findField(fieldName);
    return field && !m_quest->valueAt(row, field->index()).toString().isEmpty();
}

void TLearnQuestions::bbLibClick()
{
    if (!m_quest->active() || m_quest->isEmpty())
        return;
    OpenLibRef(m_form, m_quest->fieldByName(QStringLiteral("HELPFILE")).asString(), false);
}

void TLearnQuestions::bbPictClick()
{
    if (!m_quest->active() || m_quest->isEmpty())
        return;
    ShowQuestPicture(m_form, m_quest->fieldByName(QStringLiteral("SYSQUESTCODE")).asInteger(),
                     m_quest->fieldByName(QStringLiteral("SYSQUESTLEVEL")).asInteger(),
                     m_quest->fieldByName(QStringLiteral("PICTFILE")).asString(),
                     m_quest->fieldByName(QStringLiteral("PICTBODY")).asBytes());
}
