#pragma once

#include <QString>

class QWidget;

// Opens a library reference in the library browser (fmViewLib, created with owner when there
// is none; an existing one is reused with its first owner) and brings the browser forward.
//
// reference is a path relative to LibDir, "\" or "/" separated, optionally followed by "#"
// and an anchor ("pb\pravila_pb.htm#p2"); blanks around it are ignored. A file that does not
// exist gives the error box "Файл библиотеки не найден" and changes nothing.
// With reuseShownDocument, a reference into the document already shown (file names compared
// ignoring letter case) only moves the view to its anchor, without reloading; otherwise the
// file is loaded and positioned to the anchor (the top when there is none or it is missing).
void OpenLibRef(QWidget* owner, const QString& reference, bool reuseShownDocument);
