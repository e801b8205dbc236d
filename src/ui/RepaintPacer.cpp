#include "ui/RepaintPacer.h"

#include "ui/MotionBeat.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace kq {
namespace {

QPointer<RepaintPacer> g_installed;  // touched on the GUI thread only

}  // namespace

void RepaintPacer::install() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || g_installed) {
        return;
    }
    // Owned by the application object through Qt's parent link.
    g_installed = new RepaintPacer(application);
}

int RepaintPacer::heldPasses(const QObject* window) {
    if (!g_installed) {
        return 0;
    }
    const auto found = g_installed->m_windows.find(const_cast<QObject*>(window));
    return found == g_installed->m_windows.end() ? 0 : found->second.holds;
}

RepaintPacer::RepaintPacer(QObject* application) : QObject(application) {
    application->installEventFilter(this);
}

bool RepaintPacer::eventFilter(QObject* watched, QEvent* event) {
    // Widgets' update requests only: a QWindow's own (requestUpdate) is already paced by the platform.
    if (event->type() != QEvent::UpdateRequest || !watched->isWidgetType()) {
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    auto [it, added] = m_windows.try_emplace(watched);
    if (added) {
        connect(watched, &QObject::destroyed, this, [this, watched] { m_windows.erase(watched); });
    }
    Window& window = it->second;
    if (window.held) {
        return true;  // the held pass draws this too
    }
    if (bool pass = false; paceByBeat(window, &pass)) {
        if (pass) {
            window.passBefore = window.lastPass;
            window.lastPass = now;
        }
        return !pass;
    }
    const auto frameOver = window.lastPass + kFrame;
    const auto twoFramesOver = window.passBefore + 2 * kFrame;
    if (now >= frameOver || now >= twoFramesOver) {
        window.passBefore = window.lastPass;
        window.lastPass = now;
        return false;
    }
    // Qt asks again only once a pass has run, so the request is posted anew when a pass is due again.
    window.held = true;
    ++window.holds;
    releaseLater(watched, std::min(frameOver, twoFramesOver) - now);
    return true;
}

bool RepaintPacer::paceByBeat(Window& state, bool* pass) {
    if (!MotionBeat::beatsOnTheMainLoop()) {
        return false;
    }
    // The first request after a tick carries the tick's motion: drawn at once, the motion stays even.
    if (state.passTick != MotionBeat::ticks()) {
        state.passTick = MotionBeat::ticks();
        *pass = true;
        return true;
    }
    if (m_beatMember == 0) {
        // On the beat's next tick, at the step it runs at: a member of every beat would retime a beat that
        // skips some to tick between its members' frames, for a pass of its own there.
        m_beatMember =
            MotionBeat::join(this, std::max(1, MotionBeat::runningStep()), [this] { releaseOnBeat(); });
        if (m_beatMember == 0) {
            return false;
        }
    }
    state.held = true;
    ++state.holds;
    *pass = false;
    return true;
}

void RepaintPacer::releaseOnBeat() {
    MotionBeat::leave(std::exchange(m_beatMember, 0));
    for (auto& [window, state] : m_windows) {
        if (state.held) {
            state.held = false;
            QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
        }
    }
}

void RepaintPacer::releaseLater(QObject* window, std::chrono::steady_clock::duration wait) {
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(wait);
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, window, [self = QPointer<RepaintPacer>(this), window] {
        if (!self) {
            return;
        }
        const auto found = self->m_windows.find(window);
        if (found == self->m_windows.end()) {
            return;
        }
        found->second.held = false;
        QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    });
}

}  // namespace kq
