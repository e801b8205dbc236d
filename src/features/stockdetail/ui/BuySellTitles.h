#pragma once

class QPainter;

namespace kq {

// The "买盘" and "卖盘" titles over a ladder's two halves, in the painter's font. The titles reach a point
// past the sides and overlap at the centre, so their borders make single lines; `textInset` is the text's
// room from a title's left edge.
void drawBuySellTitles(QPainter& painter, int width, int titleHeight, int textInset);

}  // namespace kq
