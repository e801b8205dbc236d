/*
 * Lays out the five controls of a date range from left to right, each placed from the right edge
 * of the one before it, and breaks before the end caption when one row is too narrow.
 */
#include "ui/controls/DateRangeBar.h"

#include "ui/controls/NSLabel.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace kq {

namespace {

constexpr int kLeft = 10;
constexpr int kCaptionTop = 2;
constexpr int kFieldTop = 3;
constexpr int kCaptionWidth = 70;
constexpr int kFieldWidth = 100;
constexpr int kButtonWidth = 45;
constexpr int kHeight = 20;
constexpr int kAfterCaption = 5;
constexpr int kAfterField = 15;

}  // namespace

// The 2 extra points apply to the measured text, not to the 70 point minimum.
int DateRangeBar::captionWidth(const NSLabel* caption) {
    return std::max(kCaptionWidth,
                    QFontMetrics(caption->font()).horizontalAdvance(caption->text().value_or(QString())) + 2);
}

// All five pointers must be set. With both captions at 70 one row takes 435 points: a free width
// of 435 keeps one row, 434 wraps and returns 24.
int DateRangeBar::layOut(int width, int reservedRight) const {
    const int begin = captionWidth(beginCaption);
    const int end = captionWidth(endCaption);
    const int oneRow = kLeft + begin + kAfterCaption + kFieldWidth + kAfterField + end + kAfterCaption +
                       kFieldWidth + kAfterField + kButtonWidth;
    const bool wraps = oneRow > width - reservedRight;
    // Two rows keep their captions in one column, as wide as the wider of them.
    const int column = wraps ? std::max(begin, end) : begin;
    beginCaption->setGeometry(kLeft, kCaptionTop, column, kHeight);
    // QRect::right() is the last point inside, hence the + 1 before each gap.
    beginField->setGeometry(beginCaption->geometry().right() + 1 + kAfterCaption, kFieldTop, kFieldWidth,
                            kHeight);
    const int shift = wraps ? kRowHeight : 0;
    const int endLeft = wraps ? kLeft : beginField->geometry().right() + 1 + kAfterField;
    endCaption->setGeometry(endLeft, kCaptionTop + shift, wraps ? column : end, kHeight);
    endField->setGeometry(endCaption->geometry().right() + 1 + kAfterCaption, kFieldTop + shift, kFieldWidth,
                          kHeight);
    queryButton->setGeometry(endField->geometry().right() + 1 + kAfterField, kFieldTop + shift, kButtonWidth,
                             kHeight);
    return shift;
}

}  // namespace kq
