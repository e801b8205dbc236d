#pragma once

#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "ui/PictureDecodeWorker.h"
#include "ui/PictureDecoder.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>

namespace kq::test {

// Puts the picture decodes on a manual clock and a decoder of the test's for as long as this lives: each
// decode is counted, notes whether it ran on the main thread, and while held waits for its release before
// it decodes for real (PictureDecoder), or for its stop, which ends it with no picture. A held decode stands
// for one that runs long, a scan bomb's. At its end every decode is released and waited for, and the
// settings go back.
class HeldPictureDecodes {
public:
    HeldPictureDecodes() : m_previous(PictureDecodeWorker::settings()) {
        PictureDecodeWorker::Settings settings;
        settings.clock = m_clock;
        settings.decoder = [this](ByteView data, PictureBounds bounds, std::stop_token stop) {
            bool stopped = false;
            {
                std::unique_lock lock(m_mutex);
                ++m_started;
                ++m_inside;
                m_mostInside = std::max(m_mostInside, m_inside);
                if (MainQueue::isMainThread()) m_onMainThread = true;
                m_changed.notify_all();
                stopped = !m_changed.wait(lock, stop, [&] { return !m_held; });
            }
            QImage picture = stopped ? QImage() : PictureDecoder::decode(data, bounds, stop);
            std::lock_guard lock(m_mutex);
            --m_inside;
            m_changed.notify_all();
            return picture;
        };
        PictureDecodeWorker::setSettings(std::move(settings));
    }
    ~HeldPictureDecodes() {
        release();
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_inside == 0; });
        lock.unlock();
        PictureDecodeWorker::setSettings(m_previous);
    }
    HeldPictureDecodes(const HeldPictureDecodes&) = delete;
    HeldPictureDecodes& operator=(const HeldPictureDecodes&) = delete;

    void hold() {
        std::lock_guard lock(m_mutex);
        m_held = true;
    }
    void release() {
        std::lock_guard lock(m_mutex);
        m_held = false;
        m_changed.notify_all();
    }
    // Decodes begun since the start.
    int started() const {
        std::lock_guard lock(m_mutex);
        return m_started;
    }
    // Decodes inside the decoder now, and the most there were at once.
    int inside() const {
        std::lock_guard lock(m_mutex);
        return m_inside;
    }
    int mostInside() const {
        std::lock_guard lock(m_mutex);
        return m_mostInside;
    }
    bool anyOnMainThread() const {
        std::lock_guard lock(m_mutex);
        return m_onMainThread;
    }
    // The decodes under way reach their time bound.
    void passTimeBound() { m_clock->advance(PictureDecodeWorker::kTimeBound + std::chrono::seconds(1)); }

private:
    const PictureDecodeWorker::Settings m_previous;
    const std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    mutable std::mutex m_mutex;
    std::condition_variable_any m_changed;
    bool m_held = false;          // guarded by m_mutex
    int m_started = 0;            // guarded by m_mutex
    int m_inside = 0;             // guarded by m_mutex
    int m_mostInside = 0;         // guarded by m_mutex
    bool m_onMainThread = false;  // guarded by m_mutex
};

}  // namespace kq::test
