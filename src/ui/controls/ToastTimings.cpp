/*
 * Maps a text's length or measured width to seconds and points through fixed thresholds and
 * paddings; nothing is stored or measured here.
 */
#include "ui/controls/ToastTimings.h"

namespace kq {

int ToastTimings::plainToastSeconds(int64_t length) {
    if (length < 12) {
        return 1;
    }
    return length < 20 ? 2 : 3;
}

double ToastTimings::plainToastWidth(double textWidth) {
    return 24 + textWidth + 4;
}

double ToastTimings::loadingToastWidth(double textWidth) {
    return 28 + textWidth + 8;
}

double ToastTimings::completionSeconds(double textWidth) {
    return textWidth >= 100 ? 2 : 1.5;
}

}  // namespace kq
