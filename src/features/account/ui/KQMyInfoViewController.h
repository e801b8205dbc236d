#pragma once

#include "platform/Bytes.h"
#include "platform/NotificationCenter.h"
#include "ui/KQBaseViewController.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>

namespace kq {

class AppSetting;
class AppUser;
class KQIndicatorView;
class NSActionImageView;
class NSTrackingButton;
class XQButton;
class XQTextField;

// The personal centre ("个人中心"): display name with in-place nickname editing, passport id, the bound
// phone (public edition), the market-data right or the packages with their expiry, the buy or renew
// button, the active days, and the head picture, replaced from a file and uploaded.
class KQMyInfoViewController : public KQBaseViewController {
public:
    struct Hooks {
        // The signed-in user the screen shows and follows, and the settings whose language its texts take;
        // both required (std::invalid_argument), and both outlive the screen.
        AppUser* user = nullptr;
        const AppSetting* setting = nullptr;
        // The opener's: the new head picture goes to the navigation.
        std::function<void(const QImage&)> completionSetHeadImage;
        std::function<void()> openLV2;
        // The active-day count of the level-2 rule, and its observation: `changed` runs on the main queue
        // after each assignment of the count while the token lives.
        std::function<int32_t()> daylive;
        std::function<ObserverToken(std::function<void()> changed)> observeDaylive;
        // The picture file the user chose; none when cancelled. A file dialog unless set.
        std::function<std::optional<QString>(QWidget* parent)> choosePicture;
    };

    static constexpr int kWidth = 520;
    static constexpr int kHeight = 300;
    static constexpr int kHeadSide = 64;
    static constexpr size_t kMaxPictureFileBytes = size_t{30} << 20;
    static constexpr std::string_view kMsgNickFailed = "更改昵称失败，请稍后再试";
    static constexpr std::string_view kMsgUploadFailed = "上传图像失败，请稍后再试";
    static constexpr std::string_view kMsgBadPicture = "所选文件不是可用的图片";
    // The file dialog's filter: the name of the kind in the interface's language, then its patterns.
    static constexpr std::string_view kPictureFilesName = "图片";
    static QString pictureFileFilter();
    static inline const QColor kBindButtonColor{48, 143, 255};

    explicit KQMyInfoViewController(Hooks hooks);
    ~KQMyInfoViewController() override;

    void setTitle(const QString& title);
    void setHeadImage(const QImage& image);
    const QImage& headImage() const { return m_headImage; }
    void setCompletionSetHeadImage(std::function<void(const QImage&)> block) {
        m_hooks.completionSetHeadImage = std::move(block);
    }
    // Runs when "认证手机号" is pressed; the opener pushes the phone screen.
    void setBindMobileAction(std::function<void()> action) { m_bindMobileAction = std::move(action); }

    void initialize() override;
    void setUserInfomation();
    void setBindMobileState();
    void setDaylive();
    void openPictureTaker();
    // Uploads a picture that decodes (on a worker, the screen loading meanwhile); the file's bytes go as they
    // are, re-encoded on the way.
    void uploadPicture(const Bytes& bytes);
    void setUserNickNameAction();
    void controlTextDidEndEditing();
    void synNickNameToServer(const QString& name);
    void notBindMobileButtonAction();
    void buyLv2Action();
    void startLoading();
    void stopLoading();
    bool isLoading() const { return m_loading; }

    QLabel* windowTitleLabel() const { return m_windowTitleLabel; }
    NSActionImageView* headImageView() const { return m_headImageView; }
    QLabel* userNameLabel() const { return m_userNameLabel; }
    QAbstractButton* setNickNameButton() const { return m_setNickNameButton; }
    XQTextField* editorNickNameTextField() const { return m_editorNickNameTextField; }
    QLabel* passportLabel2() const { return m_passportLabel2; }
    QLabel* passportLabel() const { return m_passportLabel; }
    QLabel* phoneNumberLabel2() const { return m_phoneNumberLabel2; }
    QLabel* phoneNumberLabel() const { return m_phoneNumberLabel; }
    QLabel* notBindLabel() const { return m_notBindLabel; }
    NSTrackingButton* notBindMobileButton() const { return m_notBindMobileButton; }
    QLabel* serviceLabel2() const { return m_serviceLabel2; }
    QLabel* serviceLabel() const { return m_serviceLabel; }
    QLabel* BMPLabel() const { return m_BMPLabel; }
    XQButton* buyButton() const { return m_buyButton; }
    QLabel* dayLiveLabel() const { return m_dayLiveLabel; }
    QLabel* dayLiveValueLabel() const { return m_dayLiveValueLabel; }
    QString buyButtonImageName() const { return m_buyImageName; }

protected:
    void addSubViews() override;
    void layoutSubViews() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* makeLabel(std::string_view colorKey, const QString& text = QString());
    void showHead(const QImage& image);
    void sendPicture(const Bytes& bytes, const QImage& picture);

    Hooks m_hooks;
    AppUser& m_user;
    const AppSetting& m_setting;
    std::function<void()> m_bindMobileAction;
    QString m_title;
    QImage m_headImage;
    bool m_loading = false;
    bool m_monitoring = false;
    QString m_buyImageName;
    std::vector<ObserverToken> m_userObservers;

    QLabel* m_windowTitleLabel = nullptr;
    NSActionImageView* m_headImageView = nullptr;
    KQIndicatorView* m_loadingView = nullptr;
    QLabel* m_userNameLabel2 = nullptr;
    QLabel* m_userNameLabel = nullptr;
    QAbstractButton* m_setNickNameButton = nullptr;
    XQTextField* m_editorNickNameTextField = nullptr;
    QLabel* m_passportLabel2 = nullptr;
    QLabel* m_passportLabel = nullptr;
    QLabel* m_phoneNumberLabel2 = nullptr;
    QLabel* m_phoneNumberLabel = nullptr;
    QLabel* m_notBindLabel = nullptr;
    NSTrackingButton* m_notBindMobileButton = nullptr;
    QLabel* m_serviceLabel2 = nullptr;
    QLabel* m_serviceLabel = nullptr;
    QLabel* m_BMPLabel = nullptr;
    XQButton* m_buyButton = nullptr;
    QLabel* m_dayLiveLabel = nullptr;
    QLabel* m_dayLiveValueLabel = nullptr;
    QLabel* m_wenhaoImageView = nullptr;
};

}  // namespace kq
