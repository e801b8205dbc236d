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
    if (m_frameTimer && OwnerTimers::isPending(m_frameTimer)) {
        return;
    }
    const double seconds = std::chrono::duration<double>(kFrameInterval).count();
    m_frameTimer = OwnerTimers::every(seconds, this, [this] {
        update();
        if (now() >= m_repaintUntil) {
            OwnerTimers::cancel(m_frameTimer);
            m_frameTimer = 0;
        }
    });
}

}  // namespace kq
