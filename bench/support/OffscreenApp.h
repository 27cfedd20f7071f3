#pragma once

// The application of a benchmark of widgets: on the offscreen platform unless QT_QPA_PLATFORM
// names another, so that no window shows and the run needs no display.
#include <QApplication>

namespace bench {

class OffscreenApp : public QApplication
{
public:
    OffscreenApp(int& argc, char** argv);
};

} // namespace bench
