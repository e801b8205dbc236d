#pragma once

#include "ui/ChatApplications.h"
#include "ui/KQShareButtonDelegate.h"
#include "ui/Popover.h"

#include <QImage>
#include <QMenu>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QAction;

namespace kq {

class KQIndicatorView;
class XQButton;

// The share button that screens put into their headers and title bars. A press (on mouse-down) asks the
// delegate what to share: a page address shows as a QR code at once; a picture opens the share menu: copy
// it, save it, hand it to an installed chat application through the clipboard, or upload it and show a QR
// code of the share link that comes back. While an upload runs the button is hidden behind a spinner, so
// it cannot start a second one; every answer brings it back. The delegate is not owned; clear it before
// the owner goes. Main thread only.
class KQShareButton : public QWidget {
public:
    static constexpr uint64_t kShareTypeURL = 0;
    static constexpr uint64_t kShareTypeView = 1;
    static constexpr uint64_t kShareTypeImage = 2;

    // Menu item tags: the chat hand-off to DingTalk and the QR share by upload keep their numbers.
    static constexpr int kTagDingTalk = 100;
    static constexpr int kTagQRCode = 101;
    static constexpr int kTagCopy = 102;
    static constexpr int kTagSave = 103;
    static constexpr int kTagWeChat = 110;
    static constexpr int kTagQQ = 111;

    static constexpr int kLoadingSide = 28;
    static constexpr int kQRSide = 100;
    static constexpr int kMenuGap = 4;
    static constexpr int kMenuIconSide = 16;
    static constexpr int kDefaultSide = 20;
    static constexpr std::string_view kShareImage = "share";
    static constexpr std::string_view kDingTalkImage = "DTalkIcon";
    static constexpr std::string_view kAppIconImage = "AppIcon";
    static constexpr std::string_view kShareTypeTrade = "trade";
    static constexpr std::string_view kMenuName = "MountainLionSharingMenu";
    static constexpr std::string_view kTipsFlagKey = "kShowShareTo3rdTips";
    static constexpr std::string_view kTipsFlagOff = "NO";

    static constexpr std::string_view kToolTipKey = "分享";
    static constexpr std::string_view kCopyKey = "复制图片";
    static constexpr std::string_view kSaveKey = "保存图片…";
    static constexpr std::string_view kDingTalkKey = "发送到钉钉";
    static constexpr std::string_view kQRCodeKey = "扫描二维码分享";
    static constexpr std::string_view kTipsKey = "ShareTo3rdTips";
    static constexpr std::string_view kNotInstalledKey = "NotInstall3rdApp";
    static constexpr std::string_view kTitleKey = "WhereIFrom";
    static constexpr std::string_view kMsgNoLink = "分享链接不能为空";
    static constexpr std::string_view kMsgShareFailed = "分享失败";
    static constexpr std::string_view kMsgSaved = "图片已保存";
    static constexpr std::string_view kMsgCopied = "图片已复制";

    explicit KQShareButton(QWidget* parent = nullptr);
    ~KQShareButton() override;
    // A button that shows `image` instead of the bundle's "share".
    static std::unique_ptr<KQShareButton> shareButtonWithImage(const QImage& image);

    KQShareButtonDelegate* delegate() const { return m_delegate; }
    void setDelegate(KQShareButtonDelegate* delegate) { m_delegate = delegate; }
    XQButton* shareButton() const { return m_shareButton; }
    KQIndicatorView* loadingView() const { return m_loadingView; }

    void shareButtonAction();
    // The picture the menu shares; never null (the application icon at worst).
    QImage imageToShared();
    void menuItemAction(QAction* item);
    void startLoading();
    void stopLoading();

    // The menu and the popover of the last presentation, while they are shown.
    QMenu* shareMenu() const { return m_menu.get(); }
    Popover* qrPopover() const { return m_popover.get(); }
    // The address the last QR popover shows, and the last prompt text shown.
    const std::string& lastQRAddress() const { return m_lastQRAddress; }
    const QString& lastPrompt() const { return m_lastPrompt; }

    // Where "保存图片…" saves; empty cancels. A file dialog unless set.
    using SavePathChooser = std::function<QString(QWidget* parent)>;
    void setSavePathChooser(SavePathChooser chooser) { m_savePathChooser = std::move(chooser); }

    // The button's own look when no image was given.
    static QImage defaultShareImage();
    static QImage dingTalkImage();

private:
    void p_shareByURLWithButton();
    void customerShareInButton();
    void p_shareBy3rdWithMenuItem(int tag, const QImage& image);
    void p_shareByQRCodeWithButton(const QImage& image);
    void p_uploadImageToServer(const QImage& image, const std::string& title);
    void p_showQRCodeInButton(const std::string& url);
    void copyImage(const QImage& image);
    void saveImage(const QImage& image);
    void showErrorPrompt(const QString& text);
    void showSuccessPrompt(const QString& text);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    KQShareButtonDelegate* m_delegate = nullptr;
    XQButton* m_shareButton = nullptr;         // child
    KQIndicatorView* m_loadingView = nullptr;  // child
    // Made for one presentation each; replaced by the next.
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<Popover> m_popover;
    std::string m_lastQRAddress;
    QString m_lastPrompt;
    SavePathChooser m_savePathChooser;
};

}  // namespace kq
