#pragma once

#include <QLabel>

namespace kq {

// A line of warning laid over the top of its parent, as wide as the parent and as high as its wrapped text,
// in the skin's warning colours. It follows the parent's size while shown; the figures below stay readable.
class TopNotice : public QLabel {
public:
    TopNotice(const QString& text, QWidget* parent);

    // Shows it above its siblings, or hides it.
    void setShown(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
};

}  // namespace kq
