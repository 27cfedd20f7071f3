#pragma once

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QString>

namespace testenv {

// A picture of one colour as an item stores it: the bytes of its file.
inline QByteArray pictureBytes(const QColor& colour, const QSize& size = QSize(8, 8),
                               const char* format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// An insert of a test item of level 1 (choice type) into the question bank: its code, its
// theme and document (level 1), its address (section, chapter, paragraph, number) and its
// text, which must hold no quotation mark.
inline QString questRow(int code, int tema, int doc, int razd, int glava, int para, int number,
                        const QString& text)
{
    return QStringLiteral("insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, "
                          "DocCode, DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, "
                          "QuestType, QuestText) values (%1, 1, %2, 1, %3, 1, %4, %5, %6, %7, 1, "
                          "'%8')")
        .arg(code)
        .arg(tema)
        .arg(doc)
        .arg(razd)
        .arg(glava)
        .arg(para)
        .arg(number)
        .arg(text);
}

} // namespace testenv
