#pragma once

#include "features/account/ui/KQMyInfoViewController.h"

#include <QPointer>

#include <memory>

namespace kq {

class AccountNavigationController;
class Panel;

// The window of the personal centre: made at the first opening and shown again, with the same screen, at
// every later one. Its navigation container also hosts the phone-binding screen and the success view.
class KQPersonalCentreWindow {
public:
    static constexpr uint64_t kWindowStyle = 32771;

    explicit KQPersonalCentreWindow(KQMyInfoViewController::Hooks hooks);
    ~KQPersonalCentreWindow();
    KQPersonalCentreWindow(const KQPersonalCentreWindow&) = delete;
    KQPersonalCentreWindow& operator=(const KQPersonalCentreWindow&) = delete;

    // Centres the window and brings it to the front; `headImage` is shown only at the first opening.
    void show(const QImage& headImage);
    Panel* panel() const { return m_panel.get(); }
    KQMyInfoViewController* myInfo() const { return m_myInfo; }
    AccountNavigationController* navigation() const { return m_navigation.get(); }
    void notBindMobileButtonAction();

private:
    // The hooks' user, handed to the phone binding; the information screen refuses a window without one.
    AppUser* m_user = nullptr;
    std::unique_ptr<AccountNavigationController> m_navigation;
    KQMyInfoViewController* m_myInfo = nullptr;
    std::unique_ptr<Panel> m_panel;
    bool m_shownOnce = false;
};

}  // namespace kq
