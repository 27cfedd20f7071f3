#pragma once

#include <QList>
#include <QStringList>
#include <QTextBrowser>
#include <functional>

// The HTML display of the library browser, the section chooser and the picture window.
//
// Documents are local files, read here (not by QTextBrowser's own source handling) so that
// windows-1251 documents and Windows-style relative paths ("folder\file.htm") work.
// A location is a file path optionally followed by "#" and an anchor name.
//
// History: entry 0 is the newest. Loading a document while an older entry is shown drops
// the newer ones, puts the new entry first and trims the list to historyMaxCount().
// Setting historyIndex() shows that entry again (scrolled where it was left).
//
// A file policy, when set, decides which local files the view reads at all: documents
// (loaded, linked or shown again from the history), pictures, and the images and style sheets
// a document names. A refused document leaves the view as it is and emits fileRefused; a
// refused image or style sheet is simply not loaded.
class HtmlView : public QTextBrowser
{
    Q_OBJECT

public:
    enum class ProgressStage
    {
        Start,
        Running,
        End
    };
    Q_ENUM(ProgressStage)

    // Answers whether the file at a full path may be read.
    using FilePolicy = std::function<bool(const QString& path)>;

    explicit HtmlView(QWidget* parent = nullptr);

    void setFilePolicy(FilePolicy policy) { m_filePolicy = std::move(policy); }

    // Loads the file part of location and positions to its anchor; an anchor the document
    // lacks (or none) leaves it at the top. False, with the view unchanged, when the file
    // cannot be read or the file policy refuses it.
    bool loadFile(const QString& location);
    // Shows a picture file as an image document. False when it is no readable picture.
    bool loadImage(const QString& fileName);
    // Positions the shown document to anchor ("#" in front allowed). An empty or unknown
    // anchor leaves the view where it is and gives false.
    bool jumpToAnchor(const QString& anchor);
    // Names of the document's anchors (<a name> and id attributes) in document order.
    QStringList anchors() const;
    // Full path of the file shown (without anchor); empty when none.
    QString currentFile() const { return m_currentFile; }

    // Searches from the current selection; a backward search with nothing selected and the
    // cursor at the top starts from the end. Selects and shows what it finds.
    bool findText(const QString& text, bool forward, bool caseSensitive);

    int historyMaxCount() const { return m_historyMax; }
    void setHistoryMaxCount(int count);
    int historyCount() const { return int(m_history.size()); }
    int historyIndex() const { return m_historyIndex; }
    void setHistoryIndex(int index);
    // Full path of the file of a history entry.
    QString historyFile(int index) const;

    // Follows a link target as written in the document: "#anchor" in this document, or a
    // local file (relative to the current file's folder, "\" or "/" separated) with an
    // optional anchor. Other targets (web addresses, mail) are not followed: addressRefused
    // tells them.
    bool followLink(const QString& target);

public slots:
    void backward() override;
    void forward() override;

signals:
    // A link was clicked; it is followed (followLink()) once this is emitted.
    void linkClicked(const QString& target);
    // A document the file policy refused (full path, without anchor).
    void fileRefused(const QString& path);
    // A link target that is an address of another kind than a local file (a web or mail
    // address), as written in the document; nothing was opened.
    void addressRefused(const QUrl& address);
    // The link under the mouse; empty when the mouse leaves it.
    void linkHovered(const QString& target);
    void processing(bool busy);
    void progress(HtmlView::ProgressStage stage, int percent);
    void parseEnd();
    void historyChanged();

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    struct Entry
    {
        QString file;
        QString anchor;
        bool image = false;
        int scroll = -1; // where the entry was left; -1 until then
    };

    void addEntry(const Entry& entry);
    void display(const Entry& entry, const QString& text);
    bool showEntry(const Entry& entry);
    void rememberScroll();
    QString resolve(const QString& path) const;
    bool mayRead(const QString& path) const;
    // mayRead(), telling fileRefused when not.
    bool admit(const QString& path);
    bool readDocument(const QString& path, QByteArray& bytes);

    QString m_currentFile;
    QList<Entry> m_history;
    int m_historyIndex = -1;
    int m_historyMax = 6;
    FilePolicy m_filePolicy;
};
