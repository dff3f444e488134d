#include "files/tempguard.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace led {

namespace {

// The handler may run at any moment, so the names sit in fixed buffers that it reads without
// locks or allocation.
constexpr int kSlots = 8;
constexpr std::size_t kMaxName = 4096;

struct Slot {
    std::atomic<bool> taken{false};
    volatile sig_atomic_t listed = 0;
    char name[kMaxName];
};

Slot g_slots[kSlots];

constexpr int kInterruptions[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removeListedAndDie(int signal) {
    for (Slot& s : g_slots)
        if (s.listed)
            ::unlink(s.name);
    // Ended as the signal would have ended it, so the parent sees the signal.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Holds the interruptions off in this thread while a name is made or taken away.
class HeldSignals {
  public:
    HeldSignals() {
        sigset_t set;
        sigemptyset(&set);
        for (int s : kInterruptions)
            sigaddset(&set, s);
        pthread_sigmask(SIG_BLOCK, &set, &m_old);
    }
    ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &m_old, nullptr); }

  private:
    sigset_t m_old;
};

void unlist(int slot) {
    if (slot < 0)
        return;
    g_slots[slot].listed = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g_slots[slot].taken.store(false);
}

} // namespace

void handleWriteSignals() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_handler = removeListedAndDie;
        sigemptyset(&action.sa_mask);
        for (int s : kInterruptions)
            sigaddset(&action.sa_mask, s);
        for (int s : kInterruptions) {
            struct sigaction old {};
            if (::sigaction(s, nullptr, &old) == 0 && !(old.sa_flags & SA_SIGINFO) &&
                old.sa_handler == SIG_DFL)
                ::sigaction(s, &action, nullptr);
        }
        struct sigaction old {};
        if (::sigaction(SIGXFSZ, nullptr, &old) == 0 && !(old.sa_flags & SA_SIGINFO) &&
            old.sa_handler == SIG_DFL)
            ::signal(SIGXFSZ, SIG_IGN);
    });
}

int makeListedTemp(QByteArray* templ, int* slot) {
    handleWriteSignals();
    *slot = -1;
    const HeldSignals held;
    const int fd = ::mkostemp(templ->data(), O_CLOEXEC);
    if (fd < 0 || std::size_t(templ->size()) >= kMaxName)
        return fd;
    for (int i = 0; i < kSlots; ++i) {
        if (g_slots[i].taken.exchange(true))
            continue;
        std::memcpy(g_slots[i].name, templ->constData(), std::size_t(templ->size()) + 1);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        g_slots[i].listed = 1;
        *slot = i;
        break;
    }
    return fd;
}

int renameListedTemp(int slot, const QByteArray& temp, const QByteArray& target) {
    const HeldSignals held;
    if (::rename(temp.constData(), target.constData()) != 0)
        return errno;
    unlist(slot);
    return 0;
}

void removeListedTemp(int slot, const QByteArray& temp) {
    const HeldSignals held;
    const int saved = errno;
    ::unlink(temp.constData());
    unlist(slot);
    errno = saved;
}

} // namespace led
