#pragma once

// A prepared report written to PDF and read back with pdftotext, for the suites that check
// what a printed report says. Include it only in suites that link the report layer.
#include "ReportDocument.h"
#include "ReportPainter.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testenv {

// The text of the PDF file as pdftotext lays it out (UTF-8, objects side by side on one
// line, pages ended by form feeds), or "<...>" saying which step failed.
inline QString pdfToText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                   QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed on %1>").arg(path);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Writes the document to path as PDF and returns what pdftotext reads from it.
inline QString pdfText(const report::Document& document, const QString& path)
{
    if (!report::writePdf(document, path))
        return QStringLiteral("<PDF not written to %1>").arg(path);
    return pdfToText(path);
}

// The text's lines with their blanks simplified, empty lines and form feeds left out.
inline QStringList textLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        const QString simple = QString(line).remove(u'\f').simplified();
        if (!simple.isEmpty())
            lines << simple;
    }
    return lines;
}

} // namespace testenv
