#pragma once

#include <QObject>

class DBGrid;
class DBGridColumn;
class QWidget;
namespace data {
class DataSet;
}

// The picture and the library link of the item editor's current item, from the cell buttons
// of its columns "Адрес документа" (HELPFILE) and "Рисунок" (PICTBODY): "Посмотреть",
// "Подключить" and "Очистить поле" each, in the current row only. A link is chosen as a file
// inside the library folder and then a section of it in the chooser TfmSelectLibFile; a
// picture from a file whose extension the picture cache can use. Attaching and clearing change
// the item being edited, which its post writes; the picture's comment is written at once.
class QuestAttachments : public QObject
{
    Q_OBJECT

public:
    // form: the editor, owner of the dialogs; dstQuest: its items; dstTemaDoc: its documents,
    // whose file a new link starts at; spbPictComment: the comment's button.
    QuestAttachments(QWidget* form, data::DataSet* dstQuest, data::DataSet* dstTemaDoc,
                     QWidget* spbPictComment);

    // The cell buttons: view while the field is set; attach while the item is edited at
    // CurLevel; clear as attach, when the field is set.
    void addButtons(DBGrid* grid, DBGridColumn& link, DBGridColumn& picture);

    void spbLoadPictClick();
    void spbViewPictClick();
    void spbDelPictClick();
    // The comment to the picture, written or changed in "Ввод текста" and stored with the
    // item at once; "Выход" there changes nothing. Items below CurLevel are left as they are.
    void spbPictCommentClick();
    void spbLoadDocClick();
    void spbViewLibClick();
    void spbDelDocClick();

private:
    // Tells the user to choose an item first when there is none.
    bool noItemChosen();

    QWidget* m_form;
    data::DataSet* m_quest;
    data::DataSet* m_temaDoc;
    QWidget* m_spbPictComment;
};
