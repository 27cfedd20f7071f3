#include "QuestListBand.h"

#include "ReportBand.h"

using report::Band;
using report::Memo;

namespace {

QString field(const QString& dataset, const char* name)
{
    return u'[' + dataset + QStringLiteral(".\"") + QLatin1String(name) + QStringLiteral("\"]");
}

} // namespace

void addQuestLines(Band& band, const QString& dataset)
{
    const struct
    {
        double left, width;
        const char* label;
        const char* field;
        bool bold;
    } codes[] = {
        {0, 2.1, "Разд: ", "RAZDCODE", false},      {2.1, 2.1, "Глава: ", "GLAVACODE", false},
        {4.2, 2.1, "Пар.: ", "PARACODE", false},    {6.3, 2.1, "Вопр.: ", "QUESTCODE", false},
        {14.4, 2.1, "Ур: ", "SYSQUESTLEVEL", true}, {16.4, 2.6, "Код: ", "SYSQUESTCODE", true},
    };
    for (const auto& c : codes) {
        Memo& memo = band.addMemo(c.left, 0.3, c.width, 0.5,
                                  QString::fromUtf8(c.label) + field(dataset, c.field));
        memo.font.italic = true;
        memo.font.bold = c.bold;
    }
    Memo& text = band.addMemo(0, 0.8, 19, 0.5, field(dataset, "QUESTTEXT"));
    text.stretch = report::Stretch::Grow;
    text.frame.sides = report::Frame::Bottom;
}
