#include "media/list_walk.h"

#include "media/media_library.h"

ListWalk::ListWalk(MediaLibrary& library, int stepMs, QObject* parent)
    : QObject(parent)
    , m_library(library)
{
    // Armed again after each row, never repeating: a repeating timer catches
    // up after a late step (a pause's loop held it up), and the row after it
    // would then come less than a step later.
    m_timer.setInterval(stepMs);
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ListWalk::VisitNext);
}

bool ListWalk::Start()
{
    if (IsWalking() || m_library.RowCount() == 0)
        return false;
    m_rows = m_library.RowCount();
    m_next = 0;
    m_walking = true;
    VisitNext();
    return true;
}

void ListWalk::Stop()
{
    if (!IsWalking())
        return;
    m_walking = false;
    m_timer.stop();
    emit Finished();
}

void ListWalk::VisitNext()
{
    // The last row, like every other, keeps its step before the walk ends.
    if (m_next >= m_rows || m_next >= m_library.RowCount()) {
        Stop();
        return;
    }
    m_library.SetCurrentRow(m_next);
    ++m_next;
    // The row may have ended the walk (the window closing).
    if (m_walking)
        m_timer.start();
}
