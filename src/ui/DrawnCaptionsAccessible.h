#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPair>

#include <cstddef>
#include <vector>

namespace kq {

class DrawnCaptions;

// A widget that draws captions, as assistive tools read it: its child widgets, then each caption it
// shows as a static text, as a label of it would be read.
class DrawnCaptionsAccessible : public QAccessibleWidget {
public:
    explicit DrawnCaptionsAccessible(QWidget* host);
    ~DrawnCaptionsAccessible() override;

    // Makes hosts of captions known to assistive tools; the first captions made call it.
    static void install();
    // A caption's new text, told to assistive tools as a label's; nothing is made or sent while none
    // listens.
    static void notifyTextChanged(const DrawnCaptions& captions, size_t index);

    // Null when the caption is not shown.
    QAccessibleInterface* captionInterface(const DrawnCaptions& captions, size_t index) const;
    // How many captions a tool holds: none until one reads the host.
    int captionsHandedOut() const { return static_cast<int>(m_captions.size()); }

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    struct Shown {
        const DrawnCaptions* captions;
        size_t index;
    };
    std::vector<Shown> shownCaptions() const;

    // The captions handed out, each once: a tool keeps their ids.
    mutable QHash<QPair<const DrawnCaptions*, size_t>, QAccessible::Id> m_captions;
};

}  // namespace kq
