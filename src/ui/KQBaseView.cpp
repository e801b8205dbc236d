/*
 * Picks a flash's colour from the skin and the rise/fall convention, starts the caller's animation
 * and keeps the view repainting until the last flash is over. Overlapping flashes share one beat,
 * one end time and one region: each new flash extends the end and adds its area, and all three are
 * settled when the beat is left.
 */
#include "ui/KQBaseView.h"

#include "foundation/AppSetting.h"
#include "ui/ThemeColors.h"

namespace kq {

namespace {

bool isWhiteSkin() {
    return AppSetting::defaultSetting().skinType() <= AppSetting::kSkinWhite;
}

}  // namespace

KQBaseView::KQBaseView(QWidget* parent) : QWidget(parent) {}

// The beat's callback captures this view, so it must be left before the view is gone.
KQBaseView::~KQBaseView() {
    MotionBeat::leave(m_frameTimer);
}

QColor KQBaseView::riseColor() {
    const bool greenUp = AppSetting::defaultSetting().isGreenUP();
    if (isWhiteSkin()) {
        return greenUp ? kLightGreenFlash : kLightRedFlash;
    }
    return ThemeColors::colorWithName(greenUp ? ThemeColor::kGreen : ThemeColor::kRed, kDarkSkinFlashAlpha);
}

QColor KQBaseView::fallColor() {
    const bool greenUp = AppSetting::defaultSetting().isGreenUP();
    if (isWhiteSkin()) {
        return greenUp ? kLightRedFlash : kLightGreenFlash;
    }
    return ThemeColors::colorWithName(greenUp ? ThemeColor::kRed : ThemeColor::kGreen, kDarkSkinFlashAlpha);
}

QColor KQBaseView::flashColorForValue(int16_t value) {
    if (value == 1) {
        return riseColor();
    }
    if (value == -1) {
        return fallColor();
    }
    return ThemeColors::colorWithName(kLevelFlashKey, kLevelFlashAlpha);
}

void KQBaseView::startFlashByValue(int16_t value, FlashAnimation& layer, const QRect& area) {
    addAnimationForLayer(layer, QColor(Qt::transparent), flashColorForValue(value), area);
}

void KQBaseView::startFlashByRise(bool rise, FlashAnimation& layer, const QRect& area) {
    addAnimationForLayer(layer, QColor(Qt::transparent), rise ? riseColor() : fallColor(), area);
}

void KQBaseView::addAnimationForLayer(FlashAnimation& layer, const QColor& from, const QColor& to,
                                      const QRect& area) {
    // One clock reading serves both the animation and the repaint's end, so the two cannot drift
    // apart.
    const Clock::TimePoint start = now();
    layer.start(from, to, start);
    const QRect shown = area.isEmpty() ? rect() : area;
    m_flashArea += shown;
    keepRepainting(start + FlashAnimation::kDuration);
    update(shown);
}

void KQBaseView::keepRepainting(Clock::TimePoint until) {
    // A flash started 0.3 s after another moves the end 0.3 s later, and the beat already running
    // serves both.
    m_repaintUntil = std::max(m_repaintUntil, until);
    if (m_frameTimer != 0) {
        return;
    }
    m_frameTimer = MotionBeat::join(
        this, 1,
        [this] {
            // Repainting comes before the end test, so the last beat still paints the finished
            // state; otherwise a trace of the colour could stay.
            update(m_flashArea);
            if (now() >= m_repaintUntil) {
                MotionBeat::leave(m_frameTimer);
                m_frameTimer = 0;
                m_flashArea = QRegion();
            }
        },
        kFrameInterval);
}

}  // namespace kq
