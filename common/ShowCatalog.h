#pragma once

#include <QString>

class QWidget;

// Shows a library catalogue file in the library browser, creating the browser with owner
// when there is none. The caller has checked that the file exists.
void showCatalog(QWidget* owner, const QString& catalogFile);
