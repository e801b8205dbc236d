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

void KQBaseView::startFlashByValue(int16_t value, FlashAnimation& layer) {
    addAnimationForLayer(layer, QColor(Qt::transparent), flashColorForValue(value));
}

void KQBaseView::startFlashByRise(bool rise, FlashAnimation& layer) {
    addAnimationForLayer(layer, QColor(Qt::transparent), rise ? riseColor() : fallColor());
}

void KQBaseView::addAnimationForLayer(FlashAnimation& layer, const QColor& from, const QColor& to) {
    const Clock::TimePoint start = now();
    layer.start(from, to, start);
    keepRepainting(start + FlashAnimation::kDuration);
    update();
}

void KQBaseView::keepRepainting(Clock::TimePoint until) {
    m_repaintUntil = std::max(m_repaintUntil, until);
    if (m_frameTimer != 0) {
        return;
    }
    m_frameTimer = MotionBeat::join(
        this, 1,
        [this] {
            update();
            if (now() >= m_repaintUntil) {
                MotionBeat::leave(m_frameTimer);
                m_frameTimer = 0;
            }
        },
        kFrameInterval);
}

}  // namespace kq
