#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace kq {

class AppSetting;
class AppUser;

// The cover over one side of the queue for users with delayed data: half-transparent, with the "Sample"
// picture in the middle. It takes every click, so nothing under it is filtered, tracked or opened; releasing
// the mouse on it opens the level-2 page.
class KQEconomySeatMaskView : public QWidget {
public:
    static constexpr float kWhiteSkinOpacity = 0.3F;
    static constexpr float kOtherSkinOpacity = 0.5F;

    // In the skin of `setting`, for `user`; both outlive the cover.
    KQEconomySeatMaskView(const AppUser& user, const AppSetting& setting, QWidget* parent = nullptr);
    void setOpenLV2(std::function<void()> open) { m_openLV2 = std::move(open); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const AppUser& m_user;
    const AppSetting& m_setting;
    QLabel* m_image = nullptr;
    std::function<void()> m_openLV2;
};

}  // namespace kq
