#pragma once

class QTableWidget;
class QWidget;

namespace kq {

class KQIndicatorView;

// The list of an IPO pane and its loading spinner.
struct IpoPaneList {
    // One column stretched over `root`, no headers, grid, frame or edits, striped rows over the pane's
    // background; `selectable` rows are picked one at a time, others take no mouse at all.
    static QTableWidget* makeList(QWidget* root, bool selectable);
    // Hidden until loading; it keeps `size` square and stays centred on `root` as that resizes.
    static KQIndicatorView* makeSpinner(QWidget* root, int size);
};

}  // namespace kq
