#include "media/list_walk.h"

#include "media/media_list_widget.h"

ListWalk::ListWalk(MediaListWidget& list, int stepMs, QObject* parent)
    : QObject(parent)
    , m_list(list)
{
    m_timer.setInterval(stepMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ListWalk::VisitNext);
}

bool ListWalk::Start()
{
    if (IsWalking() || m_list.count() == 0)
        return false;
    m_rows = m_list.count();
    m_next = 0;
    m_timer.start();
    VisitNext();
    return true;
}

void ListWalk::Stop()
{
    if (!IsWalking())
        return;
    m_timer.stop();
    emit Finished();
}

void ListWalk::VisitNext()
{
    // The last row, like every other, keeps its step before the walk ends.
    if (m_next >= m_rows || m_next >= m_list.count()) {
        Stop();
        return;
    }
    m_list.setCurrentRow(m_next);
    ++m_next;
}
