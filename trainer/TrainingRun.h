#pragma once

#include <functional>

class TApplication;

// The training program from its start to its exit code: the suite's start-up sequence
// (runProgram) with this program's title, host, data module and main form. made, when given,
// is called once the main form exists, before it is shown (a test's driver hooks in there).
int runTrainingProgram(TApplication& app, const std::function<void()>& made = {});
