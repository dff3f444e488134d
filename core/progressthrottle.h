#pragma once
// Rate limit for progress repaints made from inside a long operation: the
// indicator moves visibly without the repaints costing more than the work.
#include <QElapsedTimer>

namespace led {

class ProgressThrottle {
  public:
    explicit ProgressThrottle(int intervalMs = 30) : m_intervalMs(intervalMs) {}
    // True on the first call and then whenever intervalMs have passed since it last was.
    bool due() {
        if (m_timer.isValid() && m_timer.elapsed() < m_intervalMs)
            return false;
        m_timer.start();
        return true;
    }

  private:
    QElapsedTimer m_timer;
    int m_intervalMs;
};

} // namespace led
