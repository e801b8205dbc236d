/*
 * Presents the captions a widget draws as accessible children that follow its real child widgets.
 * A factory, installed once, gives hosts of captions this interface. Counting, fetching and
 * finding children share one numbering, built from the captions shown at that moment, so hiding
 * one moves those after it. Caption interfaces are made on first demand and registered with Qt,
 * and their ids are kept until the destructor deletes them.
 */
#include "ui/DrawnCaptionsAccessible.h"

#include "ui/DrawnCaptionAccessible.h"
#include "ui/DrawnCaptions.h"

#include <QWidget>

#include <utility>

namespace kq {

namespace {

QAccessibleInterface* drawnCaptionsFactory(const QString&, QObject* object) {
    // Asked first with the host's most derived class, before the plain widget's interface is made for it;
    // Qt asks for every widget it shows, tool or none, and the few live captions are looked through.
    if (object && object->isWidgetType() && DrawnCaptions::isHost(object)) {
        return new DrawnCaptionsAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

}  // namespace

DrawnCaptionsAccessible::DrawnCaptionsAccessible(QWidget* host) : QAccessibleWidget(host) {}

DrawnCaptionsAccessible::~DrawnCaptionsAccessible() {
    // Empties the member first, so the map holds no ids while the interfaces are being deleted.
    const auto captions = std::exchange(m_captions, {});
    for (const QAccessible::Id id : captions) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

void DrawnCaptionsAccessible::install() {
    // A function-local static is initialised once, so later calls do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(&drawnCaptionsFactory);
        return true;
    }();
    (void)installed;
}

void DrawnCaptionsAccessible::notifyTextChanged(const DrawnCaptions& captions, size_t index) {
    if (!QAccessible::isActive()) {
        return;
    }
    // The cast gives null when the host is represented by another kind of interface; no event is
    // sent then, nor for a hidden caption.
    auto* host =
        dynamic_cast<DrawnCaptionsAccessible*>(QAccessible::queryAccessibleInterface(&captions.host()));
    if (QAccessibleInterface* caption = host ? host->captionInterface(captions, index) : nullptr) {
        QAccessibleEvent event(caption, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

std::vector<DrawnCaptionsAccessible::Shown> DrawnCaptionsAccessible::shownCaptions() const {
    std::vector<Shown> shown;
    for (const DrawnCaptions* captions : DrawnCaptions::ofHost(widget())) {
        for (size_t index = 0; index < captions->size(); ++index) {
            if (captions->at(index).shown) shown.push_back({captions, index});
        }
    }
    return shown;
}

QAccessibleInterface* DrawnCaptionsAccessible::captionInterface(const DrawnCaptions& captions,
                                                                size_t index) const {
    if (&captions.host() != widget() || index >= captions.size() || !captions.at(index).shown) {
        return nullptr;
    }
    const QPair<const DrawnCaptions*, size_t> key(&captions, index);
    if (const auto found = m_captions.constFind(key); found != m_captions.constEnd()) {
        // A kept id may no longer lead to an interface; a new one is then registered and its id
        // replaces the old.
        if (QAccessibleInterface* kept = QAccessible::accessibleInterface(*found)) return kept;
    }
    auto* caption = new DrawnCaptionAccessible(widget(), &captions, index);
    m_captions.insert(key, QAccessible::registerAccessibleInterface(caption));
    return caption;
}

int DrawnCaptionsAccessible::childCount() const {
    return QAccessibleWidget::childCount() + static_cast<int>(shownCaptions().size());
}

QAccessibleInterface* DrawnCaptionsAccessible::child(int index) const {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) {
        return QAccessibleWidget::child(index);
    }
    const auto shown = shownCaptions();
    // With 2 child widgets and 3 shown captions, index 3 becomes place 1, the second caption, and
    // index 5 becomes place 3, which is past the end and gives null.
    const size_t at = static_cast<size_t>(index - widgets);
    return at < shown.size() ? captionInterface(*shown[at].captions, shown[at].index) : nullptr;
}

// The inverse of child(): with 2 child widgets, the caption at place 1 answers 3. A caption that
// is hidden or belongs to another host answers -1.
int DrawnCaptionsAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* caption = dynamic_cast<const DrawnCaptionAccessible*>(child);
    if (!caption) {
        return QAccessibleWidget::indexOfChild(child);
    }
    const auto shown = shownCaptions();
    for (size_t at = 0; at < shown.size(); ++at) {
        if (shown[at].captions == caption->captions() && shown[at].index == caption->index() &&
            caption->host() == widget()) {
            return QAccessibleWidget::childCount() + static_cast<int>(at);
        }
    }
    return -1;
}

}  // namespace kq
