/*
 * Stores a view's tag as a dynamic property on the widget itself, so it goes away with the widget
 * and no separate table needs upkeep.
 */
#include "ui/controls/ViewTags.h"

#include <QVariant>
#include <QWidget>

namespace kq {

namespace {

constexpr const char* kTagProperty = "kqViewTag";

}  // namespace

void ViewTags::setTag(QWidget* view, int64_t tag) {
    if (view) {
        view->setProperty(kTagProperty, QVariant::fromValue<qlonglong>(tag));
    }
}

int64_t ViewTags::tag(const QWidget* view) {
    if (!view) {
        return kNone;
    }
    const QVariant value = view->property(kTagProperty);
    return value.isValid() ? value.toLongLong() : kNone;
}

QWidget* ViewTags::viewWithTag(QWidget* view, int64_t tag) {
    if (!view) {
        return nullptr;
    }
    // Untagged views answer 0, so a search for 0 stops at the first view without a tag.
    if (ViewTags::tag(view) == tag) {
        return view;
    }
    for (QObject* child : view->children()) {
        // Child windows are skipped with everything beneath them; the starting view is not tested
        // for this.
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) {
            if (QWidget* found = viewWithTag(widget, tag)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace kq
