#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The text format of imported test items: one record per line, fields separated by ";".
//   item line:    section;chapter;paragraph;type;question;value;deviation;library reference
//                 (value and deviation: the first answer of a numeric item, ignored otherwise;
//                 the eighth field must be present, it may be empty)
//   answer line:  an empty first field, then by the type of the item above:
//                 choice      ;;;;text;1 right or 0 wrong
//                 sequence    ;;;;text;whole number (the lines give the right order)
//                 matching    ;;;;text;matching code;1 statement or 2 association
//                 numeric     ;;;;;value;deviation
// Decimal numbers are written with a comma. A field that starts with a double quote is
// quoted: it may hold ";", a doubled quote stands for one, and the quotes are removed.
// Blank lines are skipped, and so is every line whose first field is neither empty nor a
// whole number as written (headings, comments; a first field of spaces, or with spaces around
// its number); line 1 is also skipped when one of its first four fields is not a whole
// number. The other number fields may carry spaces around the number.
namespace bank {

struct ImportAnswer
{
    int line = 0;      // where it was read, from 1
    QString text;      // AnsText (choice, sequence and matching items)
    int correct = 0;   // Correct (choice, sequence and matching items)
    int side = 0;      // AnsType of a matching item's answer (MatchingSide), 0 otherwise
    double number = 0; // AnsNumber (numeric items)
    double prec = 0;   // Prec (numeric items)
};

struct ImportItem
{
    int line = 0;
    int razdCode = 0;
    int glavaCode = 0;
    int paraCode = 0;
    int questType = 0;
    QString questText;
    QString helpFile;
    QList<ImportAnswer> answers; // a numeric item's answer from its own line comes first
};

struct ImportError
{
    int line = 0; // from 1; 0 when the error belongs to no line
    QString message;
};

struct ImportParse
{
    QList<ImportItem> items;
    std::optional<ImportError> error; // the first error; items then holds what came before it
    bool cancelled = false;           // stopped by the caller's progress
};

// Reads a whole text (line breaks CR LF, LF or CR) and stops at the first error, whose
// message names the line and its number. Besides the format it checks what the database
// would refuse: texts longer than their column (named by its caption in the item editor)
// and characters that windows-1251 cannot hold. progress, when given, is told the number of
// each line read; when it answers false the reading stops as cancelled.
ImportParse parseImportText(const QString& text, const std::function<bool(int)>& progress = {});

// The lines of a text split at CR LF, LF and CR.
QStringList importLines(const QString& text);
// Hands each line of a text (split as importLines() splits it) with its number from 1 to
// line, until line answers false.
void forEachImportLine(QStringView text, const std::function<bool(int, QStringView)>& line);
// The fields of one line.
QStringList splitImportFields(const QString& line);

// Caption of every import error message.
inline const QString ImportErrorCaption = QStringLiteral("Ошибка разбора документа");

} // namespace bank
