#pragma once

#include "ViewerWindow.h"
#include "WindowFit.h"

#include <QDialog>
#include <QPointer>
#include <QSize>
#include <memory>

class HtmlView;
namespace Ui {
class TfmViewPict;
}

// The picture window: one picture file shown as an image document. A plain window (it keeps
// no layout), opened at the screen centre each time it is created, modeless, freed when
// closed. At most one exists; fmViewPict holds it and is cleared whenever it is destroyed,
// by its closing or together with its owner.
class TfmViewPict : public ViewerWindow<FittedWindow<QDialog>, TfmViewPict>
{
    Q_OBJECT

public:
    explicit TfmViewPict(QWidget* owner = nullptr);
    ~TfmViewPict() override;

    // The client size the window is created with.
    static constexpr QSize DesignSize{642, 281};

    HtmlView* HtmlViewer() const;

private:
    std::unique_ptr<Ui::TfmViewPict> ui;
};

extern QPointer<TfmViewPict> fmViewPict;

// Shows a picture file in the picture window, creating the window with owner when there is
// none, and brings the window forward. A file that is no readable picture leaves the window
// empty rather than showing the previous picture. With takeKeyboard off the window comes up
// without taking the keyboard from the window that has it (a picture looked at beside the
// answers that are being typed).
void showPictureFile(QWidget* owner, const QString& fileName, bool takeKeyboard = true);
