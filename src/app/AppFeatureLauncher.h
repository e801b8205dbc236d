#pragma once

#include "features/navigation/ui/KQNavgatorViewController.h"

#include <memory>

class QWidget;

namespace kq {

class KQSuggestionWindow;

// The toolbar's feature launcher: each press of the feature-bar button shows a new launcher in a suggestion
// window of its size beside the button; the launcher before it goes. Main thread only.
class AppFeatureLauncher {
public:
    static constexpr int kAnchorWiden = 4;
    static constexpr int kAnchorHeighten = 9;

    explicit AppFeatureLauncher(KQNavgatorViewController::Environment environment);
    ~AppFeatureLauncher();

    void open(QWidget* button);
    KQNavgatorViewController* launcher() const { return m_launcher.get(); }
    KQSuggestionWindow* window() const { return m_window.get(); }

private:
    KQNavgatorViewController::Environment m_environment;
    std::unique_ptr<KQSuggestionWindow> m_window;
    std::unique_ptr<KQNavgatorViewController> m_launcher;
};

}  // namespace kq
