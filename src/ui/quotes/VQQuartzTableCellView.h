#pragma once

#include <QColor>

namespace kq {

// The flash palette of a price move in the layer-drawn quote cells.
class VQQuartzTableCellView {
public:
    // The flash of a rise and of a fall under the white skin, whichever colour rises.
    static inline const QColor kWhiteSkinGreenFlash{180, 235, 179};
    static inline const QColor kWhiteSkinRedFlash{246, 202, 206};
    // Under the black and dark skins: the theme's red or green at this alpha.
    static constexpr float kDarkSkinFlashAlpha = 0.2f;

    // The flash of a rise (true) or a fall, by the user's convention and the live skin.
    static QColor flashColor(bool rise);
    static QColor riseColor() { return flashColor(true); }
    static QColor fallColor() { return flashColor(false); }
};

}  // namespace kq
