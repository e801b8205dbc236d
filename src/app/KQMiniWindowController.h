#pragma once

#include "ui/Window.h"

#include <memory>

namespace kq {

class KQMiniViewController;

// The mini window: a small fixed-size window around the mini view, titled "迷你窗口" with the title hidden,
// that moves when its background is dragged. Closing it only hides it: it lives as long as its owner.
// Main thread only.
class KQMiniWindowController : public WindowDelegate {
public:
    static constexpr int kWidth = 260;
    static constexpr int kHeight = 420;

    explicit KQMiniWindowController(std::unique_ptr<KQMiniViewController> content);
    ~KQMiniWindowController() override;

    Window* window() const { return m_window.get(); }
    KQMiniViewController& content() const { return *m_content; }
    void showWindow();
    bool windowShouldClose(QWidget* window) override;

private:
    std::unique_ptr<KQMiniViewController> m_content;
    std::unique_ptr<Window> m_window;
};

}  // namespace kq
