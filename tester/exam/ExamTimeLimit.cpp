/*
 * Counts the examination's seconds on a one-second tick, shows them on the progress bar, and
 * finishes the examination when the limit is reached. Every box goes through box(), which keeps
 * the number of open boxes in m_boxDepth. At time-up the open boxes are closed, m_timeUp makes
 * their answers void, and finishing waits by re-posting itself to the event loop until no box
 * remains.
 */
#include "ExamTimeLimit.h"

#include "Clock.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>

ExamTimeLimit::ExamTimeLimit(QWidget* form, QProgressBar* pbTime, QLabel* lbTime,
                             std::function<void()> timeUp, std::function<void()> finish)
    : QObject(form), m_form(form), m_pbTime(pbTime), m_lbTime(lbTime),
      m_timeUpHook(std::move(timeUp)), m_finish(std::move(finish))
{
    tTime = programClock().newTicks(QStringLiteral("tTime"), 1000, this);
    connect(tTime, &TickSource::tick, this, &ExamTimeLimit::tTimeTimer);
}

void ExamTimeLimit::start(int minutes)
{
    m_lbTime->setText(QStringLiteral("%1 мин.").arg(minutes));
    // Negative minutes count as zero, so the first tick already ends the time; 20 minutes gives a
    // limit of 1200 ticks.
    m_timeLimit = std::max(0, minutes) * 60;
    m_position = 0;
    m_pbTime->setRange(0, m_timeLimit);
    m_pbTime->setValue(0);
    tTime->start();
}

void ExamTimeLimit::stop()
{
    tTime->stop();
}

bool ExamTimeLimit::running() const
{
    return tTime->isActive();
}

void ExamTimeLimit::tTimeTimer()
{
    // The tick after the bar reaches the limit ends the time: with a 1-minute limit, ticks 1 to 60
    // fill the bar and the 61st finishes.
    if (m_position < m_timeLimit) {
        ++m_position;
        m_pbTime->setValue(m_position);
        return;
    }
    tTime->stop();
    m_timeUpHook();
    // The boxes open go with their answers not counted; the examination finishes as soon as
    // they have returned.
    if (dlg::closeDialogs(m_form) > 0 || m_boxDepth > 0) {
        m_timeUp = true;
        finishWhenBoxesClosed();
        return;
    }
    m_finish();
}

void ExamTimeLimit::finishWhenBoxesClosed()
{
    if (m_boxDepth > 0 || !dlg::openDialogs(m_form).isEmpty()) {
        // Posting to the event loop lets the nested loops of the closed boxes unwind first; the
        // check repeats until all of them have returned.
        QTimer::singleShot(0, this, &ExamTimeLimit::finishWhenBoxesClosed);
        return;
    }
    m_timeUp = false;
    m_finish();
}

std::optional<dlg::Answer> ExamTimeLimit::box(const QString& caption, const QString& text,
                                              dlg::Icon icon, dlg::Buttons buttons)
{
    ++m_boxDepth;
    const dlg::Answer answer = dlg::message(caption, text, icon, buttons, m_form);
    // m_timeUp is read after the box returns, so a box closed by the time-up reports no answer.
    --m_boxDepth;
    if (m_timeUp)
        return std::nullopt;
    return answer;
}
