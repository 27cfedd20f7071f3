#pragma once

#include <QByteArrayView>
#include <QString>

// Text in the Cyrillic Windows code page (windows-1251), as older library documents are
// written, decoded without relying on the text codecs the Qt build happens to carry.
QString fromWin1251(QByteArrayView bytes);
