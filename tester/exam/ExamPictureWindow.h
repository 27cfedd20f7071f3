#pragma once

#include "Dialogs.h"
#include "QuestEl.h"

#include <QObject>
#include <functional>

class QAbstractButton;
class QWidget;
class TBaseForm;

// The picture window of the examination: "Рисунок" (bPicture) shows the picture of the
// question shown, which "Авто показ" (cbPict) brings up with every question that has
// one. The window never shows another question's picture: one on screen follows the question
// whether or not it came up by itself, and hides for a question without a picture. It comes
// up beside the form, as large as its picture, without taking the keyboard from the answers;
// where the screen has no room beside the form, the form is made smaller to give it room
// (PicturePlacement.h), so that it never covers the question or its buttons.
class ExamPictureWindow : public QObject
{
    Q_OBJECT

public:
    // The widgets it works on, from the examination's form.
    struct Widgets
    {
        QAbstractButton* bPicture;
        QAbstractButton* cbPict;
    };

    // form: the examination, owner of the window; current: the question shown, nullptr
    // before the build; tell: a box of the form (caption dlg::ErrorCaption).
    ExamPictureWindow(TBaseForm* form, const Widgets& widgets,
                      std::function<const TQuestEl*()> current,
                      std::function<void(const QString& text, dlg::Icon icon)> tell);

    // A question is shown: the button and the window follow it.
    void follow(const TQuestEl& quest);
    // The examination closes: so does the window.
    void closeWindow();

private:
    void cbPictClick();
    void bPictureClick();
    void placePicture(const QString& path);

    TBaseForm* m_form;
    Widgets m_w;
    std::function<const TQuestEl*()> m_current;
    std::function<void(const QString& text, dlg::Icon icon)> m_tell;
};
