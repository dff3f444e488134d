#include "ui/workingmemory.h"

#include <QCoreApplication>
#include <QEvent>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace led {

WorkingMemory::WorkingMemory(QCoreApplication& app, int idleMs) : QObject(&app) {
#if defined(__GLIBC__)
    // Blocks up to this size come from the heap instead of their own mappings, and a free
    // heap top is not cut back on every free: both would give the pages back at once.
    m_active = mallopt(M_MMAP_THRESHOLD, kKeptBlockBytes) == 1 &&
               mallopt(M_TRIM_THRESHOLD, kKeptHeapTopBytes) == 1;
#endif
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleMs);
    connect(&m_idle, &QTimer::timeout, this, [] { release(); });
    if (m_active)
        app.installEventFilter(this);
}

bool WorkingMemory::release() {
#if defined(__GLIBC__)
    return malloc_trim(0) == 1;
#else
    return false;
#endif
}

bool WorkingMemory::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        m_idle.start(); // restarts the pause
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace led
