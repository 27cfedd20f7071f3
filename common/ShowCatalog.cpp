#include "ShowCatalog.h"

// The library browser comes with the viewer unit; until it is built the catalogue is only kept.
void showCatalog(QWidget*, const QString&) {}
