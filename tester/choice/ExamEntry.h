#pragma once

class QWidget;
struct TestChoice;

// Where a test chosen on a test-choice form starts: the examination, shown modally over
// owner (the choosing form, which stays open under it); returns when it has closed.
class ExamEntry
{
public:
    virtual ~ExamEntry() = default;
    virtual void Run(QWidget* owner, const TestChoice& choice) = 0;
};

// The program's examination entry; a test may set its own (nullptr restores the program's).
ExamEntry& examEntry();
void setExamEntry(ExamEntry* entry);
