/*
 * Turns a laid-out Document into one self-contained HTML page. toHtml writes a stylesheet, then
 * one fixed-size block per page holding that page's items. Each text item becomes an absolutely
 * positioned div and each picture an img carrying inline PNG data, all placed in centimetres by
 * the cm, box and borders helpers. writeHtml sends the same bytes through QSaveFile, so an
 * existing file is replaced only when the write is committed.
 */
#include "ReportHtml.h"

#include "RichText.h"

#include <QBuffer>
#include <QSaveFile>

namespace report {

namespace {

// Converts layout dots to a CSS length with three decimals, so half a centimetre is written as
// "0.500cm".
QString cm(double dots)
{
    return QString::number(dotsToCm(dots), 'f', 3) + QStringLiteral("cm");
}

// The offsets are relative to the enclosing page div, because the .page class is
// position:relative.
QString box(const QRectF& r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(cm(r.left()), cm(r.top()), cm(r.width()), cm(r.height()));
}

QString borders(const Frame& frame)
{
    if (!frame.sides)
        return {};
    const QString line =
        QStringLiteral("0.75pt %1 #000;")
            .arg(frame.style == Frame::Dotted ? QStringLiteral("dotted") : QStringLiteral("solid"));
    QString css;
    if (frame.has(Frame::Top))
        css += QStringLiteral("border-top:") + line;
    if (frame.has(Frame::Bottom))
        css += QStringLiteral("border-bottom:") + line;
    if (frame.has(Frame::Left))
        css += QStringLiteral("border-left:") + line;
    if (frame.has(Frame::Right))
        css += QStringLiteral("border-right:") + line;
    return css;
}

// An empty paragraph still needs a line's height, which "<br>" provides. Closing tags are
// prepended, so they come out in reverse order and the markup nests correctly: Bold|Underline
// gives "<b><u>x</u></b>".
QString styledText(const Paragraph& paragraph)
{
    if (paragraph.text.isEmpty())
        return QStringLiteral("<br>");
    QString out;
    for (const Span& span : paragraph.spans) {
        const QString text = paragraph.text.mid(span.start, span.length).toHtmlEscaped();
        QString open, close;
        if (span.style & Bold) {
            open += QStringLiteral("<b>");
            close.prepend(QStringLiteral("</b>"));
        }
        if (span.style & Italic) {
            open += QStringLiteral("<i>");
            close.prepend(QStringLiteral("</i>"));
        }
        if (span.style & Underline) {
            open += QStringLiteral("<u>");
            close.prepend(QStringLiteral("</u>"));
        }
        out += open + text + close;
    }
    return out;
}

// Repeats the text's measured font, alignment and line spacing in CSS so the browser breaks and
// spaces lines close to the layout.
void writeText(QString& out, const Item& item)
{
    const MeasuredText& text = *item.text;
    const Font& font = text.font();
    QString family = font.family;
    // The family name sits in single quotes inside a double-quoted style attribute. Any quote or
    // semicolon left in it would end the value or the attribute early.
    family.remove(u'\'').remove(u'"').remove(u';');
    QString style = box(item.rect);
    // The top padding is the item's textTop, which is 0 for the continued part of a split text.
    // The side padding is kTextGapX, the same offset the painter draws from.
    style += QStringLiteral("padding:%1 %2 0 %2;font-family:'%3';font-size:%4pt;")
                 .arg(cm(item.textTop), cm(kTextGapX), family, QString::number(font.size));
    if (font.bold)
        style += QStringLiteral("font-weight:bold;");
    if (font.italic)
        style += QStringLiteral("font-style:italic;");
    if (text.align() == Align::Center)
        style += QStringLiteral("text-align:center;");
    else if (text.align() == Align::Right)
        style += QStringLiteral("text-align:right;");
    // This overrides the pre-wrap of the "t" class, so a memo without word wrap keeps each line
    // unbroken.
    if (!text.wordWrap())
        style += QStringLiteral("white-space:pre;");
    // Uses the average height of the shown lines, e.g. four lines measuring 400 dots give 100 dots
    // each. It is skipped when no line is shown, which also avoids dividing by zero.
    if (item.lineTo > item.lineFrom) {
        const double lineHeight =
            text.height(item.lineFrom, item.lineTo) / (item.lineTo - item.lineFrom);
        style += QStringLiteral("line-height:") + cm(lineHeight) + u';';
    }
    style += borders(item.frame);
    out += QStringLiteral("<div class=\"t\" style=\"") + style + QStringLiteral("\">");
    for (const Paragraph& paragraph : text.slice(item.lineFrom, item.lineTo))
        out += QStringLiteral("<div>") + styledText(paragraph) + QStringLiteral("</div>");
    out += QStringLiteral("</div>\n");
}

// Encodes the picture to PNG in memory and embeds it as base64. The img uses the scaled and
// centred imageRect, while the frame is drawn on a separate div over the full object rect.
void writeImage(QString& out, const Item& item)
{
    if (item.image.isNull() || item.imageRect.isEmpty())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    item.image.save(&buffer, "PNG");
    out += QStringLiteral("<img style=\"") + box(item.imageRect) +
           QStringLiteral("\" alt=\"\" src=\"data:image/png;base64,") +
           QString::fromLatin1(png.toBase64()) + QStringLiteral("\">\n");
    if (item.frame.sides)
        out += QStringLiteral("<div class=\"t\" style=\"") + box(item.rect) + borders(item.frame) +
               QStringLiteral("\"></div>\n");
}

} // namespace

// The page divs have overflow:hidden, so an item that runs past the page's bottom is clipped
// there. Pages get ids page1, page2 and so on.
QByteArray toHtml(const Document& document, const Progress& progress)
{
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") +
           document.title.toHtmlEscaped() + QStringLiteral("</title>\n");
    out += QStringLiteral(
        "<style>\n"
        "body{background:#808080;margin:0;padding:0.5cm 0}\n"
        ".page{position:relative;background:#fff;color:#000;margin:0 auto 0.5cm;overflow:hidden}\n"
        ".t{position:absolute;box-sizing:border-box;margin:0;white-space:pre-wrap;"
        "overflow-wrap:break-word}\n"
        "img{position:absolute}\n"
        "</style>\n</head>\n<body>\n");
    for (int i = 0; i < document.pageCount(); ++i) {
        out += QStringLiteral("<div class=\"page\" id=\"page%1\" style=\"width:%2;height:%3\">\n")
                   .arg(QString::number(i + 1), cm(document.paper.width()),
                        cm(document.paper.height()));
        // The page frame surrounds the content area, not the paper.
        if (document.pageFrame)
            out += QStringLiteral("<div class=\"t\" style=\"") + box(document.content) +
                   borders(Frame{Frame::All, Frame::Solid}) + QStringLiteral("\"></div>\n");
        for (const Item& item : document.pages[i].items) {
            if (item.kind == Item::Kind::Text)
                writeText(out, item);
            else
                writeImage(out, item);
        }
        out += QStringLiteral("</div>\n");
        // The progress callback is called after each page with the number of pages done and the
        // total.
        if (progress)
            progress(i + 1, document.pageCount());
    }
    out += QStringLiteral("</body>\n</html>\n");
    // The bytes are UTF-8, which matches the meta charset written in the head.
    return out.toUtf8();
}

bool writeHtml(const Document& document, const QString& path, const Progress& progress)
{
    // QSaveFile writes to a temporary file. When commit is not reached or fails, the file that was
    // there before is left as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(toHtml(document, progress));
    return file.commit();
}

} // namespace report
