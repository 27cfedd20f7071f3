#include "ExamEntry.h"

namespace {

// Until the examination form exists a chosen test starts nothing.
class NoExamination : public ExamEntry
{
public:
    void Run(QWidget*, const TestChoice&) override {}
};

ExamEntry* installedEntry = nullptr;

} // namespace

ExamEntry& examEntry()
{
    static NoExamination own;
    return installedEntry ? *installedEntry : own;
}

void setExamEntry(ExamEntry* entry)
{
    installedEntry = entry;
}
