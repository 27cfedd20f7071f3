#pragma once

class QLabel;
class QWidget;

// The four views of a question's answers, one per question type, and the caption that names
// the type shown.
struct QuestionTypeViews
{
    QWidget* choice;
    QWidget* sequence;
    QWidget* matching;
    QWidget* numeric;
    QLabel* caption;
};

// Shows only the view of the type a stored QuestType is read as (readQuestionType()) and
// names the type in the caption; a value that is no type changes nothing.
void showQuestionTypeView(const QuestionTypeViews& views, int stored);
