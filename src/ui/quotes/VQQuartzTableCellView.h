#pragma once

#include "marketdata/service/QuoteCellValues.h"

#include <QColor>

namespace kq {

class KQTableCellViewLayer;
class QuoteCellColors;

// The layer-drawn quote cell as the quote tables fill it: the cell values' text, alignment, colour and delay
// mark put into the table's cell layer, and the flash palette of a price move.
class VQQuartzTableCellView {
public:
    // The flash of a rise and of a fall under the white skin, whichever colour rises.
    static inline const QColor kWhiteSkinGreenFlash{180, 235, 179};
    static inline const QColor kWhiteSkinRedFlash{246, 202, 206};
    // Under the black and dark skins: the theme's red or green at this alpha.
    static constexpr float kDarkSkinFlashAlpha = 0.2f;

    static void fill(KQTableCellViewLayer& cell, const QuoteCellValues::Cell& value);
    // The same with the colour of the key taken from the paint's colours.
    static void fill(KQTableCellViewLayer& cell, const QuoteCellValues::Cell& value, QuoteCellColors& colors);
    // The flash of a rise (true) or a fall, by the user's convention and the live skin.
    static QColor flashColor(bool rise);
    static QColor riseColor() { return flashColor(true); }
    static QColor fallColor() { return flashColor(false); }
};

}  // namespace kq
