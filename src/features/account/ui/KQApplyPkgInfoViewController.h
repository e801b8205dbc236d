#pragma once

#include "features/account/ui/PackageOfferServices.h"
#include "ui/KQBaseViewController.h"

#include <chrono>

class QPushButton;

namespace kq {

class KQIndicatorView;

// The window of the free Hong Kong real-time application: binds a phone first when none is bound, sends
// the application and reports it. A grant drops the market-data link a moment later, so that it logs in
// again with the new package; used-up applications turn the stock page's offer to buying.
class KQApplyPkgInfoViewController : public KQBaseViewController {
public:
    static constexpr std::string_view kFreePackageCode = "30901";
    static constexpr std::string_view kMsgSuccess = "申请成功，如果还是延迟行情，退出重新登录即可";
    static constexpr std::string_view kMsgUsedUp = "您的免费申请次数已用完";
    static constexpr std::string_view kMsgFailed = "服务申请失败";
    static constexpr std::string_view kMsgLocalUsedUp = "您免费领取次数已经用完了";
    static constexpr std::string_view kBindPhoneTipsKey = "BindPhoneToApplyPkg";
    static constexpr int kResultUsedUp = -4;
    static constexpr std::chrono::milliseconds kReconnectDelay{1000};
    static constexpr std::chrono::milliseconds kLocalAnswerDelay{2000};
    static constexpr int32_t kLocalApplications = 3;
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 200;

    explicit KQApplyPkgInfoViewController(PackageOfferServices services);

    // Runs the window in a modal panel until it closes.
    static void runModal(PackageOfferServices services);

    void applyNowAction();
    void applyLaterAction();
    void requestFromServer() { applyPkg(); }
    // Answers the application here, without the server: a success after a short wait while fewer than
    // three were made, else used up. No control of the window leads to it, so a user never gets a grant
    // the server did not make; tests and demonstrations call it.
    void applyInLocal(int32_t hasApplyedNum);
    void setLocalAnswerDelay(std::chrono::milliseconds delay) { m_localAnswerDelay = delay; }
    bool isLoading() const { return m_loading; }
    QPushButton* applyNowButton() const { return m_applyNowButton; }
    // Runs the phone registration modally and answers whether a phone was bound (tests replace it).
    void setPhoneBinder(std::function<bool()> binder) { m_phoneBinder = std::move(binder); }
    // Ends the window; the modal runner sets it.
    void setCloseWindow(std::function<void()> close) { m_closeWindow = std::move(close); }

protected:
    void addSubViews() override;

private:
    void applyPkg();
    bool bindPhone();
    void startLoading();
    void stopLoading();
    void closeWindow();

    PackageOfferServices m_services;
    bool m_loading = false;
    std::chrono::milliseconds m_localAnswerDelay = kLocalAnswerDelay;
    KQIndicatorView* m_loadingView = nullptr;
    QPushButton* m_applyNowButton = nullptr;
    QPushButton* m_applyLaterButton = nullptr;
    std::function<bool()> m_phoneBinder;
    std::function<void()> m_closeWindow;
};

}  // namespace kq
