#pragma once

#include "Dialogs.h"
#include "QuestEl.h"

#include <QObject>
#include <functional>

class QAbstractButton;
class QWidget;

// The picture window of the examination: "Рисунок" (bPicture) shows the picture of the
// question shown, which "Авто показ" (cbPict) brings up with every question that has
// one. The window never shows another question's picture: one on screen follows the question
// whether or not it came up by itself, and hides for a question without a picture. It comes
// up beside the form without taking the keyboard from the answers.
class ExamPictureWindow : public QObject
{
    Q_OBJECT

public:
    // The widgets it works on, from the examination's form.
    struct Widgets
    {
        QAbstractButton* bPicture;
        QAbstractButton* cbPict;
        QWidget* pnlAnswer; // the window covers neither the answers nor the bottom panel
        QWidget* pnlBottom;
    };

    // form: the examination, owner of the window; current: the question shown, nullptr
    // before the build; tell: a box of the form (caption dlg::ErrorCaption).
    ExamPictureWindow(QWidget* form, const Widgets& widgets,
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

    QWidget* m_form;
    Widgets m_w;
    std::function<const TQuestEl*()> m_current;
    std::function<void(const QString& text, dlg::Icon icon)> m_tell;
};
