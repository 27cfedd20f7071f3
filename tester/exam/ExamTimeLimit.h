#pragma once

#include "Dialogs.h"

#include <QObject>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QWidget;
class TickSource;

// The time of the examination: the limit in lbTime, the seconds used in pbTime, counted by the
// program clock's tick source "tTime" (one tick a second). At the end of the limit the
// examination finishes; boxes open then are closed and their answers do not count, and it
// finishes as soon as they have returned. Every box of the examination goes through box(),
// so that the boxes open are known.
class ExamTimeLimit : public QObject
{
    Q_OBJECT

public:
    // form: the examination, owner of the boxes; timeUp: the limit is reached (before the
    // boxes are closed); finish: the examination is to finish.
    ExamTimeLimit(QWidget* form, QProgressBar* pbTime, QLabel* lbTime, std::function<void()> timeUp,
                  std::function<void()> finish);

    // Starts counting from 0 to the limit.
    void start(int minutes);
    void stop();
    bool running() const;
    // The time used, in seconds.
    int usedSeconds() const { return m_position; }

    // A box of the examination; std::nullopt when the time ran out while it was open: the box
    // was closed and its answer does not count.
    std::optional<dlg::Answer> box(const QString& caption, const QString& text, dlg::Icon icon,
                                   dlg::Buttons buttons = dlg::Buttons::Ok);

private:
    void tTimeTimer();
    void finishWhenBoxesClosed();

    QWidget* m_form;
    QProgressBar* m_pbTime;
    QLabel* m_lbTime;
    std::function<void()> m_timeUpHook;
    std::function<void()> m_finish;
    TickSource* tTime = nullptr;
    int m_timeLimit = 0;   // seconds
    int m_position = 0;    // seconds used
    int m_boxDepth = 0;    // boxes open
    bool m_timeUp = false; // the time ran out while a box was open: it finishes once closed
};
