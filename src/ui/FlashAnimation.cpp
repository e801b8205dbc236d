#include "ui/FlashAnimation.h"

namespace kq {

namespace {

double mix(double a, double b, double t) {
    return a + (b - a) * t;
}

}  // namespace

void FlashAnimation::start(const QColor& from, const QColor& to, Clock::TimePoint now) {
    m_from = from;
    m_to = to;
    m_start = now;
    m_running = true;
}

bool FlashAnimation::isRunning(Clock::TimePoint now) const {
    return m_running && now >= m_start && now - m_start < kDuration;
}

QColor FlashAnimation::colorAt(Clock::TimePoint now) const {
    if (!isRunning(now)) {
        return {};
    }
    const Clock::Duration elapsed = now - m_start;
    // Out for the first half, back for the second: the progress towards `to` rises to 1 and falls to 0.
    const double half = std::chrono::duration<double>(kHalfDuration).count();
    const double seconds = std::chrono::duration<double>(elapsed).count();
    const double t = elapsed < kHalfDuration ? seconds / half : (2 * half - seconds) / half;
    // Mixed premultiplied, so a flash out of the clear colour fades the flash colour in instead of passing
    // through grey.
    const QColor from = m_from.toRgb();
    const QColor to = m_to.toRgb();
    const double alpha = mix(from.alphaF(), to.alphaF(), t);
    if (alpha <= 0) {
        return QColor(0, 0, 0, 0);
    }
    auto channel = [&](double a, double b) {
        return static_cast<float>(mix(a * from.alphaF(), b * to.alphaF(), t) / alpha);
    };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()), static_cast<float>(alpha));
}

}  // namespace kq
