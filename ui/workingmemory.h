#pragma once
// How the window's program holds on to freed memory.
//
// A keystroke in a long text at a large size makes label and preview images of tens of
// megabytes and frees the old ones. By default the C library hands such blocks back to the
// system at once, and every new image then pays a page fault for each of its pages: on the
// window's large texts that is most of a keystroke's time. While the user works the freed
// blocks are kept for the next images; after a pause in the input they are given back.
#include <QObject>
#include <QTimer>

class QCoreApplication;

namespace led {

class WorkingMemory : public QObject {
    Q_OBJECT
  public:
    // Keeps freed blocks of up to kKeptBlockBytes in the process while input comes in, and
    // gives all free memory back after idleMs without keyboard or mouse input.
    explicit WorkingMemory(QCoreApplication& app, int idleMs = 5000);

    static constexpr int kKeptBlockBytes = 256 * 1024 * 1024;    // an image of 64 M dots
    static constexpr int kKeptHeapTopBytes = 1024 * 1024 * 1024; // until the pause

    // True when the C library took the setting (glibc only; elsewhere nothing changes).
    bool active() const { return m_active; }

    // Gives the free memory back now; true when some was given back.
    static bool release();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTimer m_idle;
    bool m_active = false;
};

} // namespace led
