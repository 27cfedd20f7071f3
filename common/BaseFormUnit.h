#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <optional>
#include <utility>

class DBGrid;
class QSplitter;
class SettingsKeeper;

// The base of the list, editor and viewer forms: it keeps each form's window layout per
// user. The layout of a form class is one line of JSON in section "FormSettings" of the
// per-user settings file (host()->paths().CfgFile), under the form's class name:
//   {"Bounds":{"Left":..,"Top":..,"Width":..,"Height":..,"WindowState":"wsNormal"},
//    "<grid name>":{..the grid's own layout..}, "SplitterPosition1":.., ...}
// "Width", "Height" and the splitter positions are kept in design pixels (96 per inch) and
// converted to the current density when applied; "Left" and "Top" are screen pixels. A
// window that would then lie off the screen (another monitor, another scale factor) is moved
// onto the room of a screen and, when larger than that, shrunk to it (WindowFit.h), and so is
// a window Qt places partly off the screen when it shows it; the layout then keeps the size it
// was to have unless the user resizes the window.
// Without a host or a settings file path nothing is read or written. A layout that cannot
// be read (missing, not JSON) leaves the form at its design layout, and a settings file
// that cannot be written never stops a form from closing.
//
// Creating a form. The most-derived constructor builds the form (setupUi) and calls
// finishCreate() as its last statement. finishCreate() runs the form's creation handler
// FormCreate() and then reads the stored layout and calls LoadSettings(). A form that
// forgets it gets the same step when it is first shown. A program's variant of a complete
// form (a subclass of it) sets itself up in its own constructor, after the form's.
//
// Showing and freeing. A form frees itself when it is closed (WA_DeleteOnClose is set
// here). Its global is a QPointer (QPointer<TfmViewLib> fmViewLib), cleared whenever the form
// is destroyed: by its own closing or together with its owner. Forms are opened only through
// the helpers below this class: executeForm() (lists, editors, dialogs: modal), pickFromForm()
// (a list that picks) and showForm() (viewers: modeless).
//
// Grids and splitters. TBaseForm keeps the layout of every DBGrid of the form (not of the
// forms it opens) under the grid's object name, unless the grid's storesLayout is off, and
// the splitters the form names with keepSplitter() in its constructor:
//     keepSplitter(2, ui->Splitter2, 0); // "SplitterPosition2": the first pane's size
// A kept splitter that was not shown while the form was open (a panel the user did not
// visit) stores the position it was restored with, not the sizes of a splitter never laid out.
// In a window made smaller to fit the screen the kept pane takes its share of the window, or,
// kept with PaneFit::GivesWay (a notepad beside the lists), gives way first.
// A form overrides LoadSettings()/SaveSettings() only for anything else it keeps.
//
// Saving. The layout is saved once, while the whole form still exists, right before it is
// destroyed: when it is freed after closing (deleteLater, or the end of exec()), or when
// its owner is being destroyed. A form deleted directly (delete) has lost its descendant
// parts by the time TBaseForm sees it, but not its widgets: the bounds, the grids and the
// kept splitters are saved then as well; what an override of SaveSettings() adds keeps its
// stored value. No descendant's destructor needs to do anything for it.
class TBaseForm : public QDialog
{
    Q_OBJECT

public:
    explicit TBaseForm(QWidget* parent = nullptr);
    ~TBaseForm() override;

    // Restore the form from keeper. Overrides call the inherited operation first and then
    // restore their grids (when keeper has a child of the grid's name) and splitters (when
    // it has the position).
    virtual void LoadSettings(const SettingsKeeper& keeper);
    // Store the form into keeper. Overrides call the inherited operation first and then
    // store every grid (a child named after the grid) and every splitter position.
    virtual void SaveSettings(SettingsKeeper& keeper);
    // The key of the form's layout: its class name ("TfmTaskList"), without the namespace of
    // a program that declares its form in one.
    QString SettingsKey() const;

    int exec() override;
    void setVisible(bool visible) override;
    // Closing ("Выход", the window's close button, a choice, Esc with nothing in edit): what the
    // form's grids hold in edit is settled first, as leaving the record does: a changed record
    // is posted, an untouched one cancelled. A post refused (its reason shown) keeps the form
    // open, with what was typed. Then FormCloseQuery() may keep it open.
    //
    // Esc cancels instead, wherever the focus is in the form: the records that its grids and
    // navigator panels hold in edit are cancelled, as each grid's own Esc does, and the form
    // stays open; Esc in a text of many lines that takes typing leaves the form open too
    // (cancelEditsOnEscape(), EscapeKey.h). Only with nothing in edit does Esc close the form.
    void done(int result) override;

    static constexpr int DesignPixelsPerInch = 96;

    // Makes the window smaller, its frame the one given, to leave room on the screen for a
    // window beside it (the examination's picture). As for a window made smaller to fit the
    // screen, the layout keeps the size it was to have unless the user resizes the window.
    void giveRoom(const QRect& frame);

protected:
    // The form's own creation handler, run by finishCreate() before the layout is loaded.
    virtual void FormCreate() {}
    void finishCreate();

    // The density the form is shown at.
    virtual int pixelsPerInch() const;
    int toDesignPixels(int pixels) const;
    int fromDesignPixels(int designPixels) const;

    // "SplitterPosition<number>": a width or height in pixels, stored in design pixels.
    void storeSplitterPosition(SettingsKeeper& keeper, int number, int pixels) const;
    std::optional<int> storedSplitterPosition(const SettingsKeeper& keeper, int number) const;
    // The same for the size of one pane of a QSplitter along its orientation.
    void storeSplitter(SettingsKeeper& keeper, int number, const QSplitter* splitter,
                       int pane) const;
    void restoreSplitter(const SettingsKeeper& keeper, int number, QSplitter* splitter, int pane);
    // How a kept pane fares in a window made smaller to fit the screen: it keeps its share of
    // the window, or (a notepad beside the lists) gives way first, down to its least size.
    enum class PaneFit
    {
        Share,
        GivesWay
    };
    // Keeps "SplitterPosition<number>" as the size of one pane of the splitter: saved and
    // restored with the grids, without an override.
    void keepSplitter(int number, QSplitter* splitter, int pane, PaneFit fit = PaneFit::Share);
    // The grids whose layouts the form keeps.
    QList<DBGrid*> keptGrids() const;

    // Set by the form's creation handler when the form has work for its first showing. The
    // first showing (showEvent) clears it, lets the grids of sortedGrids() apply the sort
    // marks restored with their layouts, in that order, and then runs FormActivate().
    bool FirstActivation = false;
    // The grids the first showing sorts, in order: a master before its details, since
    // sorting a master moves its cursor and may reopen a detail, losing the detail's sort.
    // All kept grids unless the form says otherwise.
    virtual QList<DBGrid*> sortedGrids() const { return keptGrids(); }
    // The rest of the form's first-showing work, after the grids are sorted.
    virtual void FormActivate() {}
    // Off for a form whose closing discards what it holds (see done()).
    virtual bool settlesOnClose() const { return true; }
    // Asked as the form is about to close, its grids settled; false keeps it open (a form that
    // holds work of its own asks the user first).
    virtual bool FormCloseQuery() { return true; }

    void showEvent(QShowEvent* event) override;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restoreBounds(const SettingsKeeper& bounds);
    // Keeps the window, as it will return from a maximised state, inside the room of a screen
    // (WindowFit.h): shrunk when larger than the room, moved in when it was placed or is
    // being shown.
    void keepOnScreen(bool shown);
    // In a window made smaller to fit the screen, each kept pane (a list's width) gets the
    // share of the window it had in the window the form was to have, and one that gives way
    // (a notepad) takes the whole shortfall, down to its least size; otherwise it would keep
    // its whole size and the panes beside it, which take the window's changes, would be left
    // with nothing. A pane not shown yet takes its share when it comes up. What is stored is
    // the size for the window the form was to have: the size it was given, or, for a pane
    // the user sized here, the size that comes back as the user left it.
    void shareSplitters();
    struct KeptSplitter;
    void shareSplitter(KeptSplitter& kept);
    std::pair<int, int> fittedExtents(const QSplitter* splitter) const;
    int wantedPaneSize(const KeptSplitter& kept) const;
    struct KeptSplitter
    {
        int number;
        QPointer<QSplitter> splitter;
        int pane;
        PaneFit fit;
        // A splitter not shown yet (its panel hidden) has no sizes of its own: it keeps the
        // position it was given; so does one that was given a position and that the user has
        // not moved in a window made smaller to fit the screen.
        bool shown = false;
        bool moved = false;
        bool shared = false; // has taken its share of a window made smaller

        std::optional<int> given = std::nullopt; // design pixels
    };

    // Settles the records of the form's grids (see done()); false when one stays in edit.
    bool settleEdits();
    void loadLayout();
    // Saves the layout now unless it was saved already; at most once per form.
    void saveLayout();
    void watchOwner();

    // The window was made smaller to fit the screen: the size it got (pixels) and the size
    // it was to have (design pixels).
    struct Fit
    {
        QSize size;
        QSize wanted;
    };
    std::optional<Fit> m_fitted;
    // The size it was made to fit the screen is the size it has: the user has not resized it.
    bool stillFitted(const QSize& size) const { return m_fitted && m_fitted->size == size; }
    QList<KeptSplitter> m_splitters;
    bool m_created = false;
    bool m_shownOnce = false;
    bool m_saved = false;
    QString m_settingsKey;
    QMetaObject::Connection m_ownerWatch;
};

// Restores a window from a minimised state, shows it, raises it and activates it: what
// showForm() does to a form that exists.
void bringForward(QWidget* form);

// Opening a form. openForm() creates the form in its global with owner when the global is
// empty (the arguments after owner go to the form's constructor) and returns it; a form
// that needs something before its first showing takes it in its constructor. The three ways
// of showing a form open it through openForm():
//     int TfmPostList::Execute(QWidget* owner) { return executeForm(fmPostList, owner); }
//     executeForm(fmProtView, this, ProtViewMode::ExaminerText); // constructed with (this, mode)
//     pickFromForm(fmProgList, this);           // a list for picking: true on "Выбрать"
//     showForm(fmViewPict, owner);              // a viewer, modeless, brought to the front
// A program's variant of a shared form goes into the form's global:
//     executeForm<TfmPersList, TTesterPersList>(fmPersList, owner);
template <class Global, class Form = Global, class... Args>
Global* openForm(QPointer<Global>& global, QWidget* owner, Args&&... args)
{
    if (!global)
        global = new Form(owner, std::forward<Args>(args)...);
    return global;
}

// Shows the form modally and returns the dialog's result; the form is freed when it closes.
template <class Global, class Form = Global, class... Args>
int executeForm(QPointer<Global>& global, QWidget* owner, Args&&... args)
{
    return openForm<Global, Form>(global, owner, std::forward<Args>(args)...)->exec();
}

// Shows a list (TListForm) modally for picking: true when "Выбрать" closed it.
template <class Global, class Form = Global, class... Args>
bool pickFromForm(QPointer<Global>& global, QWidget* owner, Args&&... args)
{
    return openForm<Global, Form>(global, owner, std::forward<Args>(args)...)->pick();
}

// Shows a viewer without waiting: brought back from a minimised state, shown, raised and
// activated. Returns the form.
template <class Global, class Form = Global, class... Args>
Global* showForm(QPointer<Global>& global, QWidget* owner, Args&&... args)
{
    Global* form = openForm<Global, Form>(global, owner, std::forward<Args>(args)...);
    bringForward(form);
    return form;
}
