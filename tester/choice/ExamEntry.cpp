#include "ExamEntry.h"

#include "Testing.h"

namespace {

// The examination form, modal over the choosing form.
class ExamForm : public ExamEntry
{
public:
    void Run(QWidget* owner, const TestChoice& choice) override
    {
        TfmTesting::Execute(owner, choice);
    }
};

ExamEntry* installedEntry = nullptr;

} // namespace

ExamEntry& examEntry()
{
    static ExamForm own;
    return installedEntry ? *installedEntry : own;
}

void setExamEntry(ExamEntry* entry)
{
    installedEntry = entry;
}
