#pragma once

#include <QByteArray>
#include <QString>

// The text of an HTML file. The encoding is taken from a byte-order mark, else from the
// document's own declaration (<meta charset=...> or the charset of an http-equiv
// Content-Type), else windows-1251, in which the older library documents are written.
QString decodeHtml(const QByteArray& bytes);

// The charset the document declares in its <meta> tags, in lower case; empty when none.
QString declaredHtmlCharset(const QByteArray& bytes);
