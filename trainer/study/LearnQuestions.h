#pragma once

#include <QPointer>
#include <QString>

class DBGrid;
class QCheckBox;
class QPushButton;
class QWidget;
namespace data {
class DataSet;
}

// The question list of the two training forms: the grid's columns with the buttons of a
// question's library document and picture, and the display that follows the current
// question. On every move to a question (the first one after opening included) bbLib and
// bbPict tell whether it has a document (HelpFile) and a picture (PictFile); with "Документ
// авто" / "Рисунок авто" ticked they are shown at once, in the order the form asks for. A
// document is always loaded anew, even the one already shown; a question without a picture
// leaves the picture window as it is.
class TLearnQuestions
{
public:
    enum class Order
    {
        DocumentFirst, // training by programme
        PictureFirst   // training by ticket
    };
    struct Controls
    {
        DBGrid* grid;
        QCheckBox* cbLib;
        QCheckBox* cbPict;
        QPushButton* bbLib;
        QPushButton* bbPict;
    };

    // Sets up the grid's columns over quest (the grid has its data source) and binds the
    // controls; form owns the viewers. The picture of a question is read when it is shown.
    TLearnQuestions(QWidget* form, data::DataSet* quest, const Controls& controls, Order order);

    // Opens the current question's library document (bbLib, the first cell button).
    void bbLibClick();
    // Shows the current question's picture (bbPict, the second cell button).
    void bbPictClick();

private:
    void questionChanged();
    void trackDocument();
    void trackPicture();
    bool questionHas(int row, const QString& fieldName) const;

    QPointer<QWidget> m_form;
    data::DataSet* m_quest;
    Controls m_controls;
    Order m_order;
};
