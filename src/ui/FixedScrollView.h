#pragma once

#include <QScrollArea>

namespace kq {

// A scroll view without scroll bars that ignores the wheel: its content moves only by code.
class FixedScrollView : public QScrollArea {
public:
    explicit FixedScrollView(QWidget* parent = nullptr);
    void hideScrollers();

protected:
    // The wheel neither scrolls nor passes on.
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace kq
