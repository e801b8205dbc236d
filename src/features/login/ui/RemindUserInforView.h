#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string_view>

class QLabel;

namespace kq {

class AppUser;
class NSTrackingButton;
class XQButton;

// The pale-yellow strip a quote list shows above its table to a user without real-time rights: one line of
// why the quotes are limited, a "buy now" link right after it and a close button at the right end. The host
// places and collapses it and connects the close button; the buy link runs the purchase action the host
// installs. Main thread only.
class RemindUserInforView : public QWidget {
public:
    // Banner types.
    static constexpr int32_t kTypeHKBasicTwenty = 1;
    static constexpr int32_t kTypeHKDelayed = 2;
    static constexpr int32_t kTypeUS = 3;
    static constexpr int32_t kTypeWatchlistTwenty = 4;
    static constexpr std::string_view kDelayInfoKey = "HKDelayInfo";
    static constexpr std::string_view kBasicInfoKey = "HKBMPInfo";
    static inline const QColor kBackground{254, 254, 201};
    static inline const QColor kTextColor{102, 102, 102};

    // For `user`, the signed-in one, which outlives the banner.
    explicit RemindUserInforView(const AppUser& user, QWidget* parent = nullptr);

    // The text of a banner type; a delayed Hong Kong user reads the delay text except on the US list.
    void setRemindTextValue(int32_t type);
    void setBuyAction(std::function<void()> action) { m_buyAction = std::move(action); }
    void onBuyLevelButtonClicked();

    QLabel* mRemindText() const { return m_remindText; }
    NSTrackingButton* mbuylevelButton() const { return m_buylevelButton; }
    XQButton* mCloseButton() const { return m_closeButton; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutControls();
    bool hkDelayed() const;

    const AppUser& m_user;

    // Children of the strip.
    XQButton* m_closeButton = nullptr;
    NSTrackingButton* m_buylevelButton = nullptr;
    QLabel* m_remindText = nullptr;
    std::function<void()> m_buyAction;
};

}  // namespace kq
