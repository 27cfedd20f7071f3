/*
 * Creates the single picture window and shows files in it. The constructor centres the window's
 * design size on the usable area of the owner's screen, or of the primary screen without an owner,
 * then fits it to that screen. showPictureFile reuses the window or creates it through openForm,
 * loads the file, and shows the window either through showForm or without activating it.
 */
#include "ViewPict.h"
#include "ui_ViewPict.h"

#include "BaseFormUnit.h"
#include "HtmlView.h"

#include <QGuiApplication>
#include <QScreen>

QPointer<TfmViewPict> fmViewPict;

TfmViewPict::TfmViewPict(QWidget* owner)
    : ViewerWindow(owner, fmViewPict), ui(std::make_unique<Ui::TfmViewPict>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // At the screen's centre, no larger than the screen (again when it is shown, with its frame).
    resize(DesignSize);
    if (QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        QRect client(QPoint(), size());
        // The client rectangle is centred on screenRoom's centre, and setGeometry places the
        // client area there.
        client.moveCenter(screenRoom(screen).center());
        setGeometry(client);
    }
    // Runs with no frame margins, since the frame is not known before the window is shown.
    fitWindowToScreen(this);
}

TfmViewPict::~TfmViewPict() = default;

HtmlView* TfmViewPict::HtmlViewer() const
{
    return ui->HtmlViewer;
}

void showPictureFile(QWidget* owner, const QString& fileName, bool takeKeyboard)
{
    TfmViewPict* window = openForm(fmViewPict, owner);
    HtmlView* view = window->HtmlViewer();
    // The view is cleared on a failed load, so the previous picture does not stay.
    if (!view->loadImage(fileName))
        view->clear();
    if (takeKeyboard) {
        showForm(fmViewPict, owner);
        return;
    }
    // WA_ShowWithoutActivating with show and raise puts the window on top while the keyboard stays
    // with the window that has it.
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->show();
    window->raise();
}
