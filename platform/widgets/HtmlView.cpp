/*
 * Shows local HTML documents and pictures, and reads every file itself under an optional file
 * policy. A load goes loadFile or loadImage, then addEntry, then display. A move in the history
 * goes setHistoryIndex, then showEntry, then display. display sets the current file and emits the
 * closing notifications, after its caller has emitted processing(true) and the Start progress.
 * Clicked links go to linkClicked and then to followLink, which keeps to anchors and local files.
 * loadResource answers the images and style sheets a document names.
 */
#include "HtmlView.h"

#include "HtmlDecoding.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>

namespace {

QString withSlashes(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

// Splits a location at its first "#".
std::pair<QString, QString> splitLocation(const QString& location)
{
    const qsizetype hash = location.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return {location, QString()};
    return {location.left(hash), location.mid(hash + 1)};
}

bool readFile(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return true;
}

// The text of a link target as the document writes it (QUrl escapes "\" and the like).
QString linkTarget(const QUrl& url)
{
    return QUrl::fromPercentEncoding(url.toEncoded());
}

} // namespace

HtmlView::HtmlView(QWidget* parent) : QTextBrowser(parent)
{
    // Clicks reach followLink through the anchorClicked connection below instead of QTextBrowser's
    // own navigation.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        const QString target = linkTarget(url);
        emit linkClicked(target);
        followLink(target);
    });
    connect(
        this, qOverload<const QUrl&>(&QTextBrowser::highlighted), this,
        [this](const QUrl& url) { emit linkHovered(url.isEmpty() ? QString() : linkTarget(url)); });
}

QString HtmlView::resolve(const QString& path) const
{
    const QString p = withSlashes(path);
    // An absolute path stays as it is. With no file shown, a relative path resolves against the
    // working folder; otherwise it resolves against the current file's folder.
    if (QDir::isAbsolutePath(p) || m_currentFile.isEmpty())
        return QFileInfo(p).absoluteFilePath();
    return QFileInfo(QFileInfo(m_currentFile).absoluteDir(), p).absoluteFilePath();
}

bool HtmlView::mayRead(const QString& path) const
{
    // With no policy set, every path may be read.
    return !m_filePolicy || m_filePolicy(path);
}

bool HtmlView::admit(const QString& path)
{
    if (mayRead(path))
        return true;
    emit fileRefused(path);
    return false;
}

bool HtmlView::readDocument(const QString& path, QByteArray& bytes)
{
    return admit(path) && readFile(path, bytes);
}

bool HtmlView::loadFile(const QString& location)
{
    const auto [file, anchor] = splitLocation(location);
    Entry entry;
    // The anchor is split off before the path is made absolute, so "a\b.htm#x" gives the full path
    // of a/b.htm and the anchor x.
    entry.file = QFileInfo(withSlashes(file)).absoluteFilePath();
    entry.anchor = anchor;
    QByteArray bytes;
    // When the file is missing, refused or unreadable, the history and view stay untouched; only a
    // refusal emits anything (fileRefused, from admit).
    if (file.isEmpty() || !readDocument(entry.file, bytes))
        return false;
    emit processing(true);
    emit progress(ProgressStage::Start, 0);
    const QString text = decodeHtml(bytes);
    emit progress(ProgressStage::Running, 50);
    addEntry(entry);
    display(entry, text);
    return true;
}

bool HtmlView::loadImage(const QString& fileName)
{
    Entry entry;
    entry.file = QFileInfo(withSlashes(fileName)).absoluteFilePath();
    entry.image = true;
    // Only the picture's readability is checked here; its bytes are read later through
    // loadResource, when the img tag is laid out.
    if (!admit(entry.file) || !QImageReader(entry.file).canRead())
        return false;
    emit processing(true);
    emit progress(ProgressStage::Start, 0);
    addEntry(entry);
    display(entry, QString());
    return true;
}

void HtmlView::addEntry(const Entry& entry)
{
    // The scroll of the shown entry is saved before the indices move. Entries newer than the shown
    // one are dropped: with 5 entries and index 2, entries 0 and 1 go, the new one goes first, and
    // 4 remain before trimming.
    rememberScroll();
    if (m_historyIndex > 0)
        m_history.remove(0, m_historyIndex);
    m_history.prepend(entry);
    while (m_history.size() > m_historyMax)
        m_history.removeLast();
    m_historyIndex = 0;
}

// Shows an entry whose text was read; emits the remaining notifications.
void HtmlView::display(const Entry& entry, const QString& text)
{
    m_currentFile = entry.file;
    if (entry.image) {
        const QString source = QUrl::fromLocalFile(entry.file).toString();
        setHtml(QStringLiteral("<img src=\"%1\">").arg(source.toHtmlEscaped()));
    } else {
        setHtml(text);
    }
    emit parseEnd();
    emit progress(ProgressStage::End, 100);

    // Lay the document out now so that positions and scroll ranges are known.
    document()->documentLayout()->documentSize();
    // A saved scroll (an entry shown again from the history) wins over the anchor; an anchor the
    // document lacks leaves the view at the top.
    verticalScrollBar()->setValue(0);
    if (entry.scroll >= 0) {
        verticalScrollBar()->setValue(entry.scroll);
    } else if (!entry.anchor.isEmpty() && anchors().contains(entry.anchor)) {
        scrollToAnchor(entry.anchor);
    }
    emit processing(false);
    emit historyChanged();
}

bool HtmlView::showEntry(const Entry& entry)
{
    QString text;
    if (entry.image) {
        if (!admit(entry.file))
            return false;
    } else {
        QByteArray bytes;
        // A history entry is read again and checked against the policy in force now, like a new
        // load.
        if (!readDocument(entry.file, bytes))
            return false;
        text = decodeHtml(bytes);
    }
    emit processing(true);
    emit progress(ProgressStage::Start, 0);
    display(entry, text);
    return true;
}

void HtmlView::rememberScroll()
{
    if (m_historyIndex >= 0 && m_historyIndex < m_history.size())
        m_history[m_historyIndex].scroll = verticalScrollBar()->value();
}

bool HtmlView::jumpToAnchor(const QString& anchor)
{
    QString name = anchor;
    if (name.startsWith(QLatin1Char('#')))
        name.remove(0, 1);
    if (name.isEmpty() || !anchors().contains(name))
        return false;
    scrollToAnchor(name);
    return true;
}

QStringList HtmlView::anchors() const
{
    QStringList names;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            for (const QString& name : it.fragment().charFormat().anchorNames()) {
                if (!name.isEmpty() && !names.contains(name))
                    names << name;
            }
        }
    }
    return names;
}

bool HtmlView::findText(const QString& text, bool forward, bool caseSensitive)
{
    if (text.isEmpty())
        return false;
    QTextDocument::FindFlags flags;
    if (!forward)
        flags |= QTextDocument::FindBackward;
    if (caseSensitive)
        flags |= QTextDocument::FindCaseSensitively;
    QTextCursor from = textCursor();
    // A backward find from position 0 would find nothing, so the search starts from the end
    // instead.
    if (!forward && !from.hasSelection() && from.position() == 0)
        from.movePosition(QTextCursor::End);
    const QTextCursor found = document()->find(text, from, flags);
    if (found.isNull())
        return false;
    setTextCursor(found);
    ensureCursorVisible();
    return true;
}

void HtmlView::setHistoryMaxCount(int count)
{
    // At least one entry is kept, and trimming drops the oldest entries, which have the highest
    // indices.
    m_historyMax = qMax(1, count);
    bool changed = false;
    while (m_history.size() > m_historyMax) {
        m_history.removeLast();
        changed = true;
    }
    // With 6 entries, index 4 and a new maximum of 3, the index becomes 2, the oldest entry kept.
    if (m_historyIndex >= m_history.size()) {
        // The entry shown was among the oldest: the view keeps it, the history forgets it.
        m_historyIndex = int(m_history.size()) - 1;
    }
    if (changed)
        emit historyChanged();
}

void HtmlView::setHistoryIndex(int index)
{
    // An index out of range or equal to the current one does nothing, so backward at the oldest
    // entry and forward at the newest do nothing.
    if (index < 0 || index >= m_history.size() || index == m_historyIndex)
        return;
    rememberScroll();
    const int previous = m_historyIndex;
    m_historyIndex = index;
    // The index is set first so that display's historyChanged reports it. When the entry cannot be
    // shown, the index goes back and historyChanged is still emitted.
    if (!showEntry(m_history[index])) {
        m_historyIndex = previous;
        emit historyChanged();
    }
}

QString HtmlView::historyFile(int index) const
{
    return index >= 0 && index < m_history.size() ? m_history[index].file : QString();
}

void HtmlView::backward()
{
    // Entry 0 is the newest, so going backward means a higher index.
    setHistoryIndex(m_historyIndex + 1);
}

void HtmlView::forward()
{
    setHistoryIndex(m_historyIndex - 1);
}

bool HtmlView::followLink(const QString& target)
{
    if (target.isEmpty())
        return false;
    if (target.startsWith(QLatin1Char('#')))
        return jumpToAnchor(target);

    QString location = target;
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch match = scheme.match(location);
    if (match.hasMatch()) {
        // A one-letter "scheme" is a drive letter; file: addresses are local files.
        if (match.captured(1).compare(QLatin1String("file"), Qt::CaseInsensitive) != 0) {
            emit addressRefused(QUrl(location));
            return false;
        }
        const QUrl url(location);
        // A file: URL becomes a local path, and its decoded fragment is put back as "#anchor" for
        // splitLocation.
        location = url.toLocalFile();
        if (url.hasFragment())
            location += QLatin1Char('#') + url.fragment(QUrl::FullyDecoded);
    }
    const auto [file, anchor] = splitLocation(location);
    if (file.isEmpty())
        return jumpToAnchor(anchor);
    const QString path = resolve(file);
    return loadFile(anchor.isEmpty() ? path : path + QLatin1Char('#') + anchor);
}

// Every image and style sheet of a document comes from here: what is not read here is
// answered by an empty style sheet or the missing-image icon, so that QTextDocument does not
// read the file itself (past the file policy, or relative to the working folder).
QVariant HtmlView::loadResource(int type, const QUrl& name)
{
    if (type != QTextDocument::ImageResource && type != QTextDocument::StyleSheetResource)
        return QVariant();
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return QVariant(); // the document holds it; no file is read
    QString path;
    // Only file: URLs and URLs without a scheme name a file; any other scheme leaves the path
    // empty, and nothing is read.
    if (name.isLocalFile())
        path = name.toLocalFile();
    else if (name.scheme().isEmpty())
        path = resolve(name.path(QUrl::FullyDecoded));
    QByteArray bytes;
    // The policy is asked through mayRead rather than admit, so a refused image or style sheet
    // emits no fileRefused.
    const bool read = !path.isEmpty() && mayRead(path) && readFile(path, bytes);
    if (type == QTextDocument::StyleSheetResource)
        return read ? decodeHtml(bytes) : QString();
    QImage image;
    if (read)
        image.loadFromData(bytes);
    // An image that is unread or cannot be decoded becomes the style's 16×16 file icon, or a
    // transparent 16×16 image when the style gives none.
    if (image.isNull())
        image = style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16).toImage();
    if (image.isNull()) {
        image = QImage(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
    }
    return image;
}
