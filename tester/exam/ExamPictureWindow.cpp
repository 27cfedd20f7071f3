#include "ExamPictureWindow.h"

#include "BaseFormUnit.h"
#include "ExamLook.h"
#include "PicturePlacement.h"
#include "ViewPict.h"
#include "WindowFit.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QImageReader>
#include <QScreen>

ExamPictureWindow::ExamPictureWindow(TBaseForm* form, const Widgets& widgets,
                                     std::function<const TQuestEl*()> current,
                                     std::function<void(const QString&, dlg::Icon)> tell)
    : QObject(form), m_form(form), m_w(widgets), m_current(std::move(current)),
      m_tell(std::move(tell))
{
    connect(m_w.cbPict, &QAbstractButton::clicked, this, &ExamPictureWindow::cbPictClick);
    connect(m_w.bPicture, &QAbstractButton::clicked, this, &ExamPictureWindow::bPictureClick);
}

void ExamPictureWindow::follow(const TQuestEl& quest)
{
    m_w.bPicture->setEnabled(!quest.PictPath.isEmpty());
    const bool pictureShown = fmViewPict && fmViewPict->isVisible();
    if (!quest.PictPath.isEmpty()) {
        if (m_w.cbPict->isChecked() || pictureShown)
            bPictureClick();
    } else if (pictureShown) {
        fmViewPict->hide(); // kept where it is for the next picture
    }
}

void ExamPictureWindow::closeWindow()
{
    if (fmViewPict)
        fmViewPict->close();
}

void ExamPictureWindow::cbPictClick()
{
    setBackground(m_w.cbPict, m_w.cbPict->isChecked() ? PromptGreen
                                                      : m_form->palette().color(QPalette::Button));
}

void ExamPictureWindow::bPictureClick()
{
    const TQuestEl* quest = m_current();
    if (!quest)
        return;
    const QString path = quest->PictPath;
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        m_tell(QStringLiteral("Рисунок не найден"), dlg::Icon::Error);
        return;
    }
    const bool shown = fmViewPict && fmViewPict->isVisible();
    // The picture is looked at beside the question: the keys go on answering it, also where
    // the system activates every window it shows.
    showPictureFile(m_form, path, false);
    if (!shown)
        placePicture(path);
    if (!m_form->isActiveWindow())
        m_form->activateWindow();
}

// Puts the picture window, as large as its picture (and no larger than the window is made),
// beside the form, the form made smaller where the screen has no room for it (see
// PlacePicture). A window already on screen stays where the examinee has it.
void ExamPictureWindow::placePicture(const QString& path)
{
    QWidget* window = fmViewPict;
    const QMargins frame = windowFrame(window);
    // The picture and the viewer's margins around it.
    const QSize picture = QImageReader(path).size().expandedTo(QSize(0, 0)) + QSize(24, 24);
    const QSize size = picture.expandedTo(window->minimumSizeHint())
                           .boundedTo(TfmViewPict::DesignSize)
                           .grownBy(frame);
    const QRect form = m_form->frameGeometry();
    const QSize least = m_form->minimumSizeHint().grownBy(windowFrame(m_form));
    const PicturePlace place = PlacePicture(size, form, least, screenRoom(m_form->screen()));
    if (place.form != form)
        m_form->giveRoom(place.form);
    window->resize(place.picture.size().shrunkBy(frame));
    window->move(place.picture.topLeft());
}
