#pragma once

#include "HtmlView.h"

#include <QObject>
#include <functional>

class QAbstractButton;
class QProgressBar;
class ViewLibFindDialog;

// The browsing controls of a library view, shared by the library browser and the section
// chooser: back and forward through the view's history, find on the page, the library
// catalogue (LibIndexFile), the "Index.htm" of the shown document's folder and the progress
// bar of a loading page.
//
// Back is enabled while older pages exist, forward while newer ones do, find while a
// document is shown; all three are off while the view is busy. Texts for the form's status
// line (the file shown, a page of the history) go to the info handler.
//
// The view reads only the library's own files (inside LibDir, as libFileState() tells): a
// link that leads out of it, by "..", an absolute path, a file: address or a symbolic link,
// shows nothing and says so in the library's message; an image or a style sheet out of it is
// not loaded. A link to a web address opens nothing either, and says so.
struct LibViewButtons
{
    QAbstractButton* back = nullptr;
    QAbstractButton* forward = nullptr;
    QAbstractButton* search = nullptr;
    QAbstractButton* catalog = nullptr;
    QAbstractButton* index = nullptr;
};

class LibViewControls : public QObject
{
    Q_OBJECT

public:
    // The view's history keeps 6 pages; its background is the window colour. The find
    // dialog is made here, owned by the view's form.
    LibViewControls(HtmlView* view, const LibViewButtons& buttons, QProgressBar* progress,
                    QWidget* form);

    void setInfoHandler(std::function<void(const QString&)> handler)
    {
        m_info = std::move(handler);
    }

    void back();
    void forward();
    void search();
    void catalog();
    void index();

private:
    void find();
    void historyChanged();
    void processing(bool busy);
    void progress(HtmlView::ProgressStage stage, int percent);
    void parseEnd();
    void updateHistoryButtons();
    void info(const QString& text);
    void refused(const QString& path);
    void addressRefused(const QUrl& address);
    void showCurrentFile();
    void flushProgressBar();

    HtmlView* m_view;
    QWidget* m_form;
    LibViewButtons m_buttons;
    QProgressBar* m_progress;
    ViewLibFindDialog* m_find;
    std::function<void(const QString&)> m_info;
};
