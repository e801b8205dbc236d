#pragma once

#include "ui/ViewController.h"

#include <functional>
#include <string>
#include <string_view>

namespace kq {

class AppUser;
class NSTradeLockView;

// The lock screen over the trading panels: names the current broker of `user` (the signed-in one, which
// outlives the screen) each time it is about to appear and unlocks that broker with its login password. The
// trading window adds its view over the trading area, hidden, and shows it while the current broker's record
// is locked.
class TradeLockMaxViewController : public ViewController {
public:
    explicit TradeLockMaxViewController(const AppUser& user);
    ~TradeLockMaxViewController() override;

    NSTradeLockView* tradeLockView() const { return m_tradeLockView; }

    // Fills the broker's name, logo and contact lines; an empty code changes nothing.
    void SetlogoImageView(const std::string& org);
    void LockTradeButtonClicked();

    // Called after a successful unlock. It answers whether the trading window is on screen: only then has
    // it brought its panels back and re-armed the idle lock, and only then does the screen announce
    // "tradeplaceordersucess" so that orders, holdings and cash are queried again.
    void setUnlockedHandler(std::function<bool()> handler) { m_unlockedHandler = std::move(handler); }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    const AppUser& m_user;
    NSTradeLockView* m_tradeLockView = nullptr;
    std::function<bool()> m_unlockedHandler;
};

}  // namespace kq
