/*
 * Shows only the view for a question's type among four widgets and writes the type's name into the
 * caption; a value that is no type changes nothing.
 */
#include "QuestionTypeView.h"

#include "QuestionType.h"

#include <QLabel>

void showQuestionTypeView(const QuestionTypeViews& views, int stored)
{
    const int type = readQuestionType(stored);
    if (!isQuestionType(type))
        return;
    views.choice->setVisible(type == qtChoice);
    views.sequence->setVisible(type == qtSequence);
    views.matching->setVisible(type == qtMatching);
    views.numeric->setVisible(type == qtNumeric);
    views.caption->setText(questionTypeName(type));
}
