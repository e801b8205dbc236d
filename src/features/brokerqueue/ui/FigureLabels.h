#pragma once

#include "ui/TextLineCache.h"

#include <QLabel>
#include <QString>

#include <algorithm>

namespace kq {

// The height a label of one line of figures asks for, whatever the figures: a push then sets a text and
// measures nothing. Taken over a digit and a unit of ten thousand, whose glyph may come from a fallback font
// with taller lines.
inline int figureLabelHeight(const QLabel& label) {
    TextLineCache& cache = TextLineCache::shared();
    return std::max(cache.labelSize(label.font(), QStringLiteral("0")).height(),
                    cache.labelSize(label.font(), QStringLiteral("\u4e07")).height());
}

// Places a figure label on one line from `left` to `right`: its alignment puts the text within.
inline void placeFigureLabel(QLabel& label, int left, int right, int top) {
    label.setGeometry(left, top, std::max(0, right - left), figureLabelHeight(label));
}

}  // namespace kq
