#pragma once

#include "features/navigation/core/ModeNavigationModel.h"
#include "features/navigation/ui/MainTabView.h"
#include "foundation/MarketLinkNotifications.h"
#include "foundation/SelectionNotifications.h"
#include "foundation/UserNotification.h"
#include "platform/NotificationCenter.h"
#include "ui/ViewController.h"

#include <QLabel>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QLineEdit;

namespace kq {

class AppSetting;
class AppUser;
class KQUndoManager;
struct StockBaseInfor;

// The narrow column at the left edge of the main window: the user's head image, the strip of the five main
// modes (stock screen, market lists, specialty boards, IPO centre, trading) with the purchase, notices and
// feedback buttons, and a separator along its right edge. Picking a tab puts that mode's screen into the main
// window's content area; any screen switches modes through changeSelectedWithTabIndex() or
// changeSelectedWithIdentifier(), and a switch made from the strip can be undone (20 steps kept).
//
// At set-up it tells the user, through a desktop notice, about market-data packages that run out within three
// days. It observes "CurrentSelectedMainEenu" (a security picked in a search, for the stock screen) and
// "kNotificationLogout". Main thread only.
class ModeNavigationViewController : public ViewController {
public:
    static constexpr int kModeCount = 5;
    static constexpr int kStripTop = 66;
    static constexpr int kHeadTop = 13;
    static constexpr int kHeadSide = 26;
    static constexpr int kHeadCornerRadius = 12;
    static constexpr int kCaptionGap = 8;
    static constexpr std::string_view kIdentifierIPO = "kVCAiPO";
    static constexpr std::string_view kIdentifierTrade = "kVCTrade";
    static constexpr double kLv2HintDelay = 2.0;
    static constexpr double kFeedbackHintDelay = 2.5;
    static constexpr std::string_view kLv2Hint = "点击这里，购买实时行情！";
    static constexpr std::string_view kFeedbackHint = "意见反馈，点击这里试试！";

    // What the shell gives the bar: where the modes' screens show and the five screens, in tab order (a
    // missing screen shows an empty view).
    struct Environment {
        QWidget* contentContainer = nullptr;
        // The window title label, written with the selected tab's title; may be null.
        QLineEdit* windowTitleLabel = nullptr;
        std::array<std::unique_ptr<ViewController>, kModeCount> screens;
        // The window's back history, which the tab changes go on; required.
        KQUndoManager* undoManager = nullptr;
        // Required: the signed-in user whose packages and purchases the bar follows, and the settings whose
        // first-run flag and language it reads and records; both outlive the bar.
        const AppUser* user = nullptr;
        AppSetting* setting = nullptr;
        // Whether the user's broker offers notices (the notices button shows).
        bool showsNotice = false;
    };

    explicit ModeNavigationViewController(Environment environment);
    ~ModeNavigationViewController() override;

    void changeSelectedWithTabIndex(int64_t index);
    void changeSelectedWithIdentifier(std::string_view identifier);
    int64_t selecteIndex() const { return m_model->selecteIndex(); }
    // The item (screen) at the index; null outside the five.
    MainTabItem* tabItemOfIndex(int64_t index);
    ViewController* viewControllerAtIndex(int64_t index);
    ViewController* viewControllerForIdentifier(std::string_view identifier);
    int64_t indexOfTitle(std::string_view title) const { return m_model->indexOfTitle(title); }
    // A request to show the dot of the selected tab is ignored.
    void hidRedDot(bool hidden, int64_t index);

    // --- What the shell connects The stock screen shows `code` (the three-pane container's
    // changeStockWithStockCode).
    void setShowSecurity(std::function<void(const std::string& code)> handler) {
        m_showSecurity = std::move(handler);
    }
    // Delivers a desktop notice with the identifier `key`; `action` opens the personal centre.
    void setDeliverNotification(
        std::function<void(const UserNotification&, const std::string& key, std::function<void()> action)>
            handler) {
        m_deliverNotification = std::move(handler);
    }
    // The buttons' targets: the purchase page, the broker notices, the feedback form, the personal centre.
    void setLv2Action(std::function<void()> handler) { m_lv2Action = std::move(handler); }
    void setPushMsgAction(std::function<void()> handler) { m_pushMsgAction = std::move(handler); }
    void setFeedbackAction(std::function<void()> handler) { m_feedbackAction = std::move(handler); }
    void setImageViewAction(std::function<void()> handler) { m_imageViewAction = std::move(handler); }

    MainTabView* tabView() const { return m_tabView; }
    QLabel* imageView() const { return m_imageView; }
    // Puts a head picture into the bar's head image as the bar shows one: scaled down to fit its square,
    // keeping its proportions, centred, and clipped to the square's corners of radius kHeadCornerRadius.
    static void showHeadImage(QLabel& imageView, const QImage& image);
    // The picture showHeadImage() was last given, at its own size; the shown one when it was not called
    // since the view was made or the user logged out.
    static QImage headImageOf(const QLabel& imageView);
    ModeNavigationModel& model() { return *m_model; }

    // Handlers of the observed notifications, public for the shell's own calls.
    void currentMainMarketHandle(const StockBaseInfor& security);
    void tellUserTheRemaingLV2Days();
    void lv2ButtonAction();
    // The one-time hints of the first start, one at a time beside their buttons.
    void delayShowLv2();
    void delayShowFeedback();
    // The hint showing now, null when none does.
    QWidget* hintPopover() const;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static std::vector<MainTabItem> defaultItems();
    void initHeadView();
    void initModenagigationTableview();
    void modeChanged(int64_t index);
    void layoutSubviews();
    void queueHint(QWidget* anchor, std::string_view text);
    void showNextHint();

    Environment m_environment;
    std::shared_ptr<ModeNavigationModel> m_model;
    std::vector<ViewController*> m_screens;
    QPointer<MainTabView> m_tabView;
    QPointer<QLabel> m_imageView;
    QPointer<QLabel> m_headTitleTextField;
    QPointer<QWidget> m_lineView;
    std::vector<ObserverToken> m_observers;
    struct Hint {
        QPointer<QWidget> anchor;
        std::string text;
    };
    std::vector<Hint> m_hints;
    std::unique_ptr<QWidget> m_hintPopover;
    std::function<void(const std::string&)> m_showSecurity;
    std::function<void(const UserNotification&, const std::string&, std::function<void()>)>
        m_deliverNotification;
    std::function<void()> m_lv2Action;
    std::function<void()> m_pushMsgAction;
    std::function<void()> m_feedbackAction;
    std::function<void()> m_imageViewAction;
};

}  // namespace kq
