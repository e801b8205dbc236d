#pragma once

#include <cstdint>

class QWidget;

namespace kq {

// Numbers that mark views so that a control finds its parts by searching a view tree rather than keeping
// pointers: 100 + index for the tabs of a tab bar, 5012 for the text of a view's loading toast, 7788 for
// the label of a view's tips bubble. Untagged views answer 0. Main thread.
class ViewTags {
public:
    static constexpr int64_t kNone = 0;

    static void setTag(QWidget* view, int64_t tag);
    static int64_t tag(const QWidget* view);
    // The view itself or its first descendant, depth first in child order, with the tag; null for none.
    static QWidget* viewWithTag(QWidget* view, int64_t tag);
};

}  // namespace kq
