// Ctrl+A on the scroll bar: every row of the list becomes the current row in
// turn, from the first, one a step apart.
#pragma once

#include <QObject>
#include <QTimer>

class MediaLibrary;

class ListWalk : public QObject {
    Q_OBJECT
public:
    static constexpr int StepMs = 400;

    explicit ListWalk(MediaLibrary& library, int stepMs = StepMs, QObject* parent = nullptr);

    // Makes the first row current now and the others one step apart. The
    // walk runs on its own timer rather than waiting in a loop of its own, so
    // it never holds up a slideshow pause or transition, and they never hold
    // it up. It visits the rows that the list had when it started and ends
    // early when the list has become shorter. False, and nothing changes,
    // while a walk runs already or the list is empty.
    bool Start();
    // Ends a running walk where it is (the window is going).
    void Stop();
    bool IsWalking() const { return m_walking; }

signals:
    void Finished();

private:
    void VisitNext();

    MediaLibrary& m_library;
    QTimer m_timer;
    bool m_walking = false;
    int m_rows = 0;
    int m_next = 0;
};
