#pragma once

#include <QColor>

class QLabel;

namespace kq {

// Labels that fill their own background under their text, in the painter they draw the text with: a label
// over a plain panel then covers what is beneath it, and a new text repaints the label alone, never the
// panel and its neighbours.
void useFilledLabelStyle(QLabel& label);
// Sets the text and background colours; an opaque background makes the label opaque, a translucent one
// leaves what is beneath showing through.
void paintFilledLabel(QLabel* label, const QColor& text, const QColor& background);

}  // namespace kq
