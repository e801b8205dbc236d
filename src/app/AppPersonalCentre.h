#pragma once

#include <functional>
#include <memory>
#include <string>

class QLabel;

namespace kq {

class KQPersonalCentreWindow;
class ModeNavigationViewController;

// The personal centre opened from the navigation's head picture: made at the first click, shown again at
// every later one; a new head picture goes back into the navigation, which starts with the cached one until
// the server's arrives, which is then cached. Pictures are decoded on workers; a cached one that is refused
// is deleted. Also installs the JPEG encoder of the head-picture upload.
class AppPersonalCentre {
public:
    AppPersonalCentre(ModeNavigationViewController& navigation, std::function<void()> openLV2);
    ~AppPersonalCentre();

    void open();
    KQPersonalCentreWindow* window() const { return m_window.get(); }

private:
    void showKeptHeadPicture(QLabel& head, const std::string& uid);
    void loadServerHeadPicture();

    ModeNavigationViewController& m_navigation;
    std::function<void()> m_openLV2;
    std::unique_ptr<KQPersonalCentreWindow> m_window;
    // Set once the server's picture is shown: the cached one, decoded later, must not replace it.
    const std::shared_ptr<bool> m_serverHeadShown = std::make_shared<bool>(false);
};

}  // namespace kq
