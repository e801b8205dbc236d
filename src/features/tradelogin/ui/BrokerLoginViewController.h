#pragma once

#include "trade/link/TradeEnvironment.h"
#include "ui/login/KQBaseLoginViewController.h"

#include <QLineEdit>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QLineEdit;

namespace kq {

class AppUser;
class BrokerLoginView;
class KQTradeLogin;

// The login window's screen for one brokerage. In the trading mode the user's trade account logs in to the
// broker's trading server first, then to market data with the same account; when no market-data server
// answers the user still gets in, with trading only. The market-data-only mode and the visitor log in to
// market data alone. The market-data steps come from the session through the road. Main thread only.
class BrokerLoginViewController : public KQBaseLoginViewController {
public:
    using ResultCompletion = std::function<void(int16_t state, const std::string& message)>;
    struct Road {
        std::function<void(ResultCompletion)> loginByOneStep;
        std::function<void(ResultCompletion)> loginByOnlyVEZ;
        // Shows the brokerage's disclaimer (a modal panel), not waited for.
        std::function<void(const std::string& org)> showDisclaimer;
        // The brokerage's notices at start: whether the user declined them for today, the request of the
        // notice list (`done` on the main queue: whether it holds any) and the notice panel.
        std::function<bool()> noticesDeclinedToday;
        std::function<void(const std::string& org, std::function<void(bool any)> done)> requestNotices;
        std::function<void(const std::string& org)> showNoticePanel;
    };
    static constexpr int16_t kStateLoggedIn = 1;
    static constexpr int16_t kStateNoServer = -1000;
    static constexpr std::string_view kDisclaimerKey = "kBrokerHasShowedDisclaimer";
    // The longest account or password taken; longer input is refused before anything is sent.
    static constexpr int kMaxInputLength = 64;
    static constexpr int kShakeMilliseconds = 600;
    // The notice panel opens this long after the list has come, over a login form that has settled.
    static constexpr double kNoticeDelaySeconds = 4.0;
    // The settings of the visitor's market-data account and its password, with the edition's defaults.
    static constexpr std::string_view kVisitorAccountKey = "BrokerVisitorAccount";
    static constexpr std::string_view kGuestPasswordKey = "BrokerGuestPassword";
    static constexpr std::string_view kDefaultGuestPassword = "135790";
    static constexpr std::string_view kTextInvalidInput = "账号或密码含有无效字符";
    static constexpr std::string_view kTextMarketDataFailed = "行情登录失败，交易已登录，可重新登录行情";

    // The trade account logs in through the broker's session in the trade log-in's registry, which outlives
    // the screen, as the log-in's user. Throws std::invalid_argument when a piece of `tradeLogin` is missing.
    BrokerLoginViewController(Road road, Services services, TradeLoginEnvironment tradeLogin);
    ~BrokerLoginViewController() override;

    BrokerLoginView* brokerLoginView();
    bool whichLongoIN() const { return m_whichLongoIN; }
    // The visitor's account (the user's) and password of this edition.
    std::string visitorAccount() const;
    static std::string guestPassword();
    // Whether a typed account or password may be sent: not empty, not too long, no control characters.
    static bool isAcceptableInput(const QString& text);

    void reloadView();
    void getSavedAccount();
    void loginButtonClicked();
    void touristsLoginClicked();
    void changeLoginActionClicked();
    void changeToOtherBrokerButtonClicked();
    // The field the last click found empty; it shakes and takes the focus back.
    QLineEdit* currentTextField() const { return m_refocus; }
    int shakes() const { return m_shakes; }
    // Whether the last trade log-in holds while market data is retried.
    bool tradeSessionHeld() const { return m_tradeHeld; }

    void didDownloadAllFiles(bool success) override;
    void updateTips(const std::string& text, float fraction) override;
    void didLoginFailure(const std::string& message) override;
    // The brokers' editions' login-statistics page, in the release environment.
    void UMLoginCollection() override;

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    void chooseServer(const std::string& account, const std::string& password, bool trading);
    void loginTrade(const std::string& account, const std::string& password);
    void showVEZLoginWindow(const std::string& account, const std::string& password);
    void loginMarket(const std::string& account, const std::string& password);
    void loginByOnlyVEZ(const std::string& account, const std::string& password);
    void marketLoginAnswered(int16_t state, const std::string& message, bool trading);
    void showDisclaimerOnce();
    void askNoticeOnce();
    void showNotice();
    void saveAccount(const std::string& account, const std::string& password);
    void shakeAnimation(QLineEdit* field);

    Road m_road;
    BrokerLoginView* m_view = nullptr;  // the controller's view
    bool m_whichLongoIN = true;
    const TradeLoginEnvironment m_tradeLogin;
    AppUser& m_user;
    std::shared_ptr<KQTradeLogin> m_loginObj;
    std::string m_account;
    std::string m_password;
    QPointer<QLineEdit> m_refocus;
    int m_shakes = 0;
    bool m_tradeHeld = false;
    bool m_attemptTrades = true;  // the running attempt logs in to the broker first
    bool m_noticeAsked = false;
};

}  // namespace kq
