#include "ui/MainQueuePump.h"

#include "platform/MainQueue.h"
#include "ui/MotionBeat.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>

namespace kq {
namespace {

QPointer<MainQueuePump> g_installed;  // touched on the GUI thread only

}  // namespace

// What the wake handler reaches from any thread. It outlives the pump, so a late wake finds a null
// pump instead of a dead one.
struct MainQueuePump::WakeTarget {
    std::atomic<bool> posted{false};
    // While the motion beat ticks on every beat the main thread wakes for it twenty times a second anyway:
    // work from other threads (the prices' pushes) waits for its next tick instead of waking the thread once
    // more, and the window repaints once for the tick's motion and the pushes together.
    std::atomic<bool> onBeat{false};
    std::atomic<bool> waiting{false};  // work came while onBeat
    std::mutex mutex;
    MainQueuePump* pump = nullptr;  // guarded by mutex

    void wake() {
        if (onBeat.load() && !MainQueue::isMainThread()) {
            waiting.store(true);
            // Should the beat have stopped meanwhile, its stop found no work waiting: the call is posted.
            if (onBeat.load()) {
                return;
            }
        }
        if (posted.exchange(true)) {
            return;  // one queued call serves the whole burst
        }
        std::lock_guard lock(mutex);
        if (pump) {
            QMetaObject::invokeMethod(
                pump, [p = pump] { p->pump(); }, Qt::QueuedConnection);
        }
    }
};

void MainQueuePump::install() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || g_installed) {
        return;
    }
    // Owned by the application object through Qt's parent link.
    g_installed = new MainQueuePump(application);
}

MainQueuePump::MainQueuePump(QObject* application)
    : QObject(application), m_target(std::make_shared<WakeTarget>()) {
    m_target->pump = this;
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
    connect(&m_deadline, &QTimer::timeout, this, [this] { pump(); });

    MainQueue& queue = MainQueue::shared();
    queue.bindToCurrentThread();
    queue.setWakeHandler([target = m_target] { target->wake(); });
    MotionBeat::setTickListener(
        [target = m_target](bool ticking) {
            target->onBeat.store(ticking);
            if (!ticking && target->waiting.exchange(false)) {
                target->wake();
            }
        },
        [this] {
            if (m_target->waiting.exchange(false)) {
                pump();
            }
        });
    m_target->wake();  // work posted before the pump existed
}

MainQueuePump::~MainQueuePump() {
    MotionBeat::setTickListener(nullptr, nullptr);
    MainQueue::shared().setWakeHandler(nullptr);
    std::lock_guard lock(m_target->mutex);
    m_target->pump = nullptr;
}

void MainQueuePump::pump() {
    // Cleared first: work posted while draining asks for another call.
    m_target->posted.store(false);
    // Should a task open a modal loop, this fires inside it and the tasks behind it keep moving.
    m_deadline.start(0);
    MainQueue::shared().drain();
    armDeadlineTimer();
}

void MainQueuePump::armDeadlineTimer() {
    MainQueue& queue = MainQueue::shared();
    const auto next = queue.nextDeadline();
    if (!next) {
        m_deadline.stop();
        return;
    }
    using namespace std::chrono;
    const auto wait = ceil<milliseconds>(*next - queue.now());
    // Zero when work is still ready (a drain stopped at its bound): the loop handles other events first.
    m_deadline.start(std::max(wait, milliseconds(0)));
}

}  // namespace kq
