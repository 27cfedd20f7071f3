#include "BaseFormUnit.h"

#include "DBGrid.h"
#include "DataSetBase.h"
#include "ErrorBox.h"
#include "EscapeKey.h"
#include "FocusKeys.h"
#include "Host.h"
#include "SettingsKeeper.h"
#include "WindowFit.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLayout>
#include <QSettings>
#include <QShowEvent>
#include <QSplitter>
#include <exception>

namespace {

const QString kSection = QStringLiteral("FormSettings");

QString settingsFile()
{
    Host* h = host();
    return h ? h->paths().CfgFile : QString();
}

QString readFormLayout(const QString& key)
{
    const QString path = settingsFile();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QString();
    QSettings settings(path, QSettings::IniFormat);
    // A value that is not one text (a hand-edited line QSettings splits at its commas)
    // reads as empty: the form keeps its design layout.
    const QVariant value = settings.value(kSection + QLatin1Char('/') + key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

void writeFormLayout(const QString& key, const QString& json)
{
    const QString path = settingsFile();
    if (path.isEmpty())
        return;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(kSection + QLatin1Char('/') + key, json);
    settings.sync(); // a file that cannot be written leaves settings.status() set; nothing else
}

QString splitterKey(int number)
{
    return QStringLiteral("SplitterPosition%1").arg(number);
}

// Gives one pane of a splitter its size, the other panes sharing the rest.
void setPaneSize(QSplitter* splitter, int pane, int size)
{
    const bool horizontal = splitter->orientation() == Qt::Horizontal;
    const int extent = horizontal ? splitter->width() : splitter->height();
    const int others = splitter->count() - 1;
    const int paneSize = qMax(0, size);
    const int rest = qMax(0, extent - others * splitter->handleWidth() - paneSize);
    QList<int> sizes;
    for (int i = 0; i < splitter->count(); ++i)
        sizes << (i == pane ? paneSize : rest / others);
    splitter->setSizes(sizes);
}

} // namespace

TBaseForm::TBaseForm(QWidget* parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    passCtrlTabOn(this);
    cancelEditsOnEscape(this);
    watchOwner();
}

TBaseForm::~TBaseForm()
{
    if (m_saved || !m_created)
        return;
    // Only TBaseForm's part is left (the class name too: the key was taken at creation), with
    // every widget: refresh the bounds, the grids and the kept splitters, keep what the
    // descendants' overrides stored.
    m_saved = true;
    try {
        SettingsKeeper keeper(readFormLayout(m_settingsKey));
        TBaseForm::SaveSettings(keeper);
        writeFormLayout(m_settingsKey, keeper.toJson());
    } catch (const std::exception&) {
    }
}

QString TBaseForm::SettingsKey() const
{
    const QString name = QString::fromLatin1(metaObject()->className());
    return name.mid(name.lastIndexOf(u':') + 1);
}

void TBaseForm::finishCreate()
{
    if (m_created)
        return;
    m_created = true;
    m_settingsKey = SettingsKey();
    FormCreate();
    loadLayout();
}

void TBaseForm::loadLayout()
{
    const SettingsKeeper keeper(readFormLayout(SettingsKey()));
    LoadSettings(keeper);
    keepOnScreen(false);
}

void TBaseForm::saveLayout()
{
    // A form that never loaded its layout has nothing of the user's to store.
    if (m_saved || !m_created)
        return;
    m_saved = true;
    try {
        SettingsKeeper keeper;
        SaveSettings(keeper);
        writeFormLayout(SettingsKey(), keeper.toJson());
    } catch (const std::exception&) {
        // The form is being destroyed; its layout is simply not stored.
    }
}

void TBaseForm::LoadSettings(const SettingsKeeper& keeper)
{
    if (const SettingsKeeper* bounds = keeper.child(QStringLiteral("Bounds")))
        restoreBounds(*bounds);
    for (DBGrid* grid : keptGrids())
        grid->loadLayout(keeper);
    for (KeptSplitter& kept : m_splitters) {
        if (keeper.hasInt(splitterKey(kept.number)))
            kept.given = keeper.intValue(splitterKey(kept.number));
        restoreSplitter(keeper, kept.number, kept.splitter, kept.pane);
    }
}

void TBaseForm::restoreBounds(const SettingsKeeper& bounds)
{
    QPoint position = pos();
    if (bounds.hasInt(QStringLiteral("Left")))
        position.setX(bounds.intValue(QStringLiteral("Left")));
    if (bounds.hasInt(QStringLiteral("Top")))
        position.setY(bounds.intValue(QStringLiteral("Top")));
    if (position != pos())
        move(position);
    QSize extent = size();
    if (bounds.hasInt(QStringLiteral("Width")))
        extent.setWidth(fromDesignPixels(bounds.intValue(QStringLiteral("Width"))));
    if (bounds.hasInt(QStringLiteral("Height")))
        extent.setHeight(fromDesignPixels(bounds.intValue(QStringLiteral("Height"))));
    if (extent != size())
        resize(extent);
    if (bounds.text(QStringLiteral("WindowState")) == QLatin1String("wsMaximized"))
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void TBaseForm::keepOnScreen(bool shown)
{
    // A maximised window is kept by the bounds it returns to.
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMaximized)
        setWindowState(state & ~Qt::WindowMaximized);

    // The size the form was to have, for the case that the user leaves it as it was made to fit.
    const QSize wanted = stillFitted(size())
                             ? m_fitted->wanted
                             : QSize(toDesignPixels(width()), toDesignPixels(height()));
    if (shown ? keepWindowOnScreen(this) : fitWindowToScreen(this))
        m_fitted = Fit{size(), wanted};
    else if (!stillFitted(size()))
        m_fitted.reset();
    if (state & Qt::WindowMaximized)
        setWindowState(state);
}

void TBaseForm::giveRoom(const QRect& frame)
{
    const QSize wanted = stillFitted(size())
                             ? m_fitted->wanted
                             : QSize(toDesignPixels(width()), toDesignPixels(height()));
    const QSize smaller = frame.size().shrunkBy(windowFrame(this));
    setMinimumSize(minimumSize().boundedTo(smaller));
    resize(smaller);
    move(frame.topLeft());
    m_fitted = Fit{size(), wanted};
}

void TBaseForm::SaveSettings(SettingsKeeper& keeper)
{
    // A maximised or minimised window stores the bounds it returns to.
    const bool normal = !(isMaximized() || isMinimized());
    const QRect client = normal ? geometry() : normalGeometry();
    const QPoint frameOffset = geometry().topLeft() - frameGeometry().topLeft();
    SettingsKeeper& bounds = keeper.addChild(QStringLiteral("Bounds"));
    bounds.setInt(QStringLiteral("Left"), client.x() - frameOffset.x());
    bounds.setInt(QStringLiteral("Top"), client.y() - frameOffset.y());
    // A window made smaller only to fit this screen keeps the size it was to have, unless the
    // user has resized it since.
    const bool fitted = stillFitted(client.size());
    const QSize extent =
        fitted ? m_fitted->wanted
               : QSize(toDesignPixels(client.width()), toDesignPixels(client.height()));
    bounds.setInt(QStringLiteral("Width"), extent.width());
    bounds.setInt(QStringLiteral("Height"), extent.height());
    bounds.setText(QStringLiteral("WindowState"), isMaximized() && !isMinimized()
                                                      ? QStringLiteral("wsMaximized")
                                                      : QStringLiteral("wsNormal"));
    for (const DBGrid* grid : keptGrids())
        grid->storeLayout(keeper);
    for (const KeptSplitter& kept : m_splitters) {
        const bool keepsGiven = kept.given && (!kept.shown || (fitted && !kept.moved));
        if (keepsGiven)
            keeper.setInt(splitterKey(kept.number), *kept.given);
        else if (kept.shown && fitted && kept.shared && kept.splitter)
            storeSplitterPosition(keeper, kept.number, wantedPaneSize(kept));
        else if (kept.shown)
            storeSplitter(keeper, kept.number, kept.splitter, kept.pane);
    }
}

void TBaseForm::keepSplitter(int number, QSplitter* splitter, int pane, PaneFit fit)
{
    m_splitters.append({.number = number, .splitter = splitter, .pane = pane, .fit = fit});
    if (!splitter)
        return;
    splitter->installEventFilter(this);
    // Only the user's moves of a handle are announced; sizes set in code or by a resize are not.
    connect(splitter, &QSplitter::splitterMoved, this, [this, splitter] {
        for (KeptSplitter& kept : m_splitters)
            if (kept.splitter == splitter)
                kept.moved = true;
    });
}

bool TBaseForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        for (KeptSplitter& kept : m_splitters) {
            if (kept.splitter != watched)
                continue;
            kept.shown = true;
            // A panel shown later (a page of answers) takes its share when it comes up.
            if (m_shownOnce)
                shareSplitter(kept);
        }
    }
    return QDialog::eventFilter(watched, event);
}

QList<DBGrid*> TBaseForm::keptGrids() const
{
    QList<DBGrid*> grids;
    for (DBGrid* grid : findChildren<DBGrid*>()) {
        // Grids of the forms this one opened belong to those forms.
        if (grid->window() == this && grid->storesLayout() && !grid->objectName().isEmpty())
            grids << grid;
    }
    return grids;
}

int TBaseForm::exec()
{
    // QDialog::exec() would delete a form that frees itself on close without letting it
    // save its layout first.
    const bool freeOnClose = testAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPointer<TBaseForm> alive(this);
    const int result = QDialog::exec();
    if (alive && freeOnClose) {
        saveLayout();
        delete this;
    }
    return result;
}

void TBaseForm::done(int result)
{
    if (settlesOnClose() && !settleEdits())
        return;
    if (!FormCloseQuery())
        return;
    QDialog::done(result);
}

bool TBaseForm::settleEdits()
{
    QList<DBGrid*> grids;
    for (DBGrid* grid : findChildren<DBGrid*>())
        if (grid->window() == this)
            grids << grid;
    // What is still in a cell's editor belongs to its record (a close by the window's button
    // or a key leaves the focus where it is).
    for (DBGrid* grid : grids)
        grid->commitEditor();
    QList<data::DataSetBase*> settled;
    for (DBGrid* grid : grids) {
        data::DataSetBase* ds = grid->dataSet();
        if (!ds || !ds->active() || settled.contains(ds))
            continue;
        settled << ds;
        try {
            // A refusal its own handler reported leaves the record in edit.
            if (!ds->checkBrowseMode() || ds->isEditing())
                return false;
        } catch (const std::exception& e) {
            dlg::showError(e, this, dlg::RecordNotSaved);
            return false;
        }
    }
    return true;
}

void TBaseForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window brought back from a minimised state is shown spontaneously: not a first showing.
    if (event->spontaneous())
        return;
    // Wherever Qt placed it, with the frame the window has now; at the first showing of a
    // window made smaller, its kept panes take their share of it.
    if (!isMaximized())
        keepOnScreen(true);
    if (!m_shownOnce) {
        m_shownOnce = true;
        shareSplitters();
    }
    if (!FirstActivation)
        return;
    FirstActivation = false;
    for (DBGrid* grid : sortedGrids())
        grid->applySorting();
    FormActivate();
}

void TBaseForm::setVisible(bool visible)
{
    if (visible && !m_created)
        finishCreate();
    QDialog::setVisible(visible);
}

bool TBaseForm::event(QEvent* event)
{
    if (event->type() == QEvent::DeferredDelete)
        saveLayout();
    else if (event->type() == QEvent::ParentChange)
        watchOwner();
    return QDialog::event(event);
}

// The owner deletes its child forms after it has announced its own destruction; the
// forms save their layout at that announcement, while they are still whole.
void TBaseForm::watchOwner()
{
    disconnect(m_ownerWatch);
    if (QWidget* owner = parentWidget())
        m_ownerWatch = connect(owner, &QObject::destroyed, this, [this] { saveLayout(); });
}

int TBaseForm::pixelsPerInch() const
{
    return logicalDpiX();
}

int TBaseForm::toDesignPixels(int pixels) const
{
    const int ppi = pixelsPerInch();
    return ppi > 0 ? qRound(double(pixels) * DesignPixelsPerInch / ppi) : pixels;
}

int TBaseForm::fromDesignPixels(int designPixels) const
{
    const int ppi = pixelsPerInch();
    return ppi > 0 ? qRound(double(designPixels) * ppi / DesignPixelsPerInch) : designPixels;
}

void TBaseForm::storeSplitterPosition(SettingsKeeper& keeper, int number, int pixels) const
{
    keeper.setInt(splitterKey(number), toDesignPixels(pixels));
}

std::optional<int> TBaseForm::storedSplitterPosition(const SettingsKeeper& keeper, int number) const
{
    if (!keeper.hasInt(splitterKey(number)))
        return std::nullopt;
    return fromDesignPixels(keeper.intValue(splitterKey(number)));
}

void TBaseForm::storeSplitter(SettingsKeeper& keeper, int number, const QSplitter* splitter,
                              int pane) const
{
    if (splitter && pane >= 0 && pane < splitter->count())
        storeSplitterPosition(keeper, number, splitter->sizes().value(pane));
}

void TBaseForm::restoreSplitter(const SettingsKeeper& keeper, int number, QSplitter* splitter,
                                int pane)
{
    const std::optional<int> stored = storedSplitterPosition(keeper, number);
    if (!stored || !splitter || pane < 0 || pane >= splitter->count() || splitter->count() < 2)
        return;
    // Give the splitter the extent it will have, so that the other panes share the rest.
    if (layout())
        layout()->activate();
    setPaneSize(splitter, pane, *stored);
}

void TBaseForm::shareSplitters()
{
    for (KeptSplitter& kept : m_splitters)
        shareSplitter(kept);
}

// The window's extent along a splitter and the extent it was to have, in pixels.
std::pair<int, int> TBaseForm::fittedExtents(const QSplitter* splitter) const
{
    const bool horizontal = splitter->orientation() == Qt::Horizontal;
    const QSize& wanted = m_fitted->wanted;
    return {horizontal ? width() : height(),
            qMax(1, fromDesignPixels(horizontal ? wanted.width() : wanted.height()))};
}

void TBaseForm::shareSplitter(KeptSplitter& kept)
{
    QSplitter* splitter = kept.splitter;
    if (!m_fitted || kept.shared || kept.moved || !splitter || !splitter->isVisible() ||
        kept.pane < 0 || kept.pane >= splitter->count() || splitter->count() < 2)
        return;
    kept.shared = true;
    const auto [extent, wantedExtent] = fittedExtents(splitter);
    if (extent >= wantedExtent)
        return;
    if (!kept.given)
        kept.given = toDesignPixels(splitter->sizes().value(kept.pane));
    const int pane = fromDesignPixels(*kept.given);
    // A pane that gives way first takes the whole shortfall of the window.
    setPaneSize(splitter, kept.pane,
                kept.fit == PaneFit::GivesWay ? qMax(1, pane - (wantedExtent - extent))
                                              : qRound(double(pane) * extent / wantedExtent));
}

// What a pane the user sized in a window made smaller would be in the window it was to have:
// shared again when the window is made as small, it comes back as the user left it.
int TBaseForm::wantedPaneSize(const KeptSplitter& kept) const
{
    const int pane = kept.splitter->sizes().value(kept.pane);
    const auto [extent, wantedExtent] = fittedExtents(kept.splitter);
    if (extent >= wantedExtent)
        return pane;
    return kept.fit == PaneFit::GivesWay ? pane + (wantedExtent - extent)
                                         : qRound(double(pane) * wantedExtent / extent);
}

void bringForward(QWidget* form)
{
    if (form->isMinimized())
        form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
    form->show();
    form->raise();
    form->activateWindow();
}
