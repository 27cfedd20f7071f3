#pragma once

#include <QCloseEvent>
#include <QPointer>

class QWidget;

// The closing of a modeless viewer kept in a QPointer global (the library browser, the
// picture window): the viewer frees itself on closing (WA_DeleteOnClose), and its global is
// cleared as soon as it closes, not only once it is gone, so that the next caller does not
// reuse a window on its way out. Base is the viewer's base (a QDialog), Form the viewer:
//     class TfmViewPict : public ViewerWindow<FittedWindow<QDialog>, TfmViewPict>
template <class Base, class Form> class ViewerWindow : public Base
{
protected:
    ViewerWindow(QWidget* owner, QPointer<Form>& global) : Base(owner), m_global(global) {}

    void closeEvent(QCloseEvent* event) override
    {
        Base::closeEvent(event);
        if (event->isAccepted())
            FormClose();
    }

    // Escape closes a dialog without a close event.
    void done(int result) override
    {
        FormClose();
        Base::done(result);
    }

private:
    void FormClose()
    {
        if (m_global == static_cast<Form*>(this))
            m_global = nullptr;
    }

    QPointer<Form>& m_global;
};
