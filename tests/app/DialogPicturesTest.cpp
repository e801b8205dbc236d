#include "ScreenTest.h"

#include "app/KQAppNoticeViewController.h"
#include "app/KQUpgradeView.h"
#include "app/ToastNotifier.h"
#include "ui/ChildWindow.h"
#include "ui/ModalLoop.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

namespace kq::test {
namespace {

class DialogPicturesTest : public ScreenTest {
protected:
    static void save(const QImage& picture, const char* name) {
        std::filesystem::create_directories("screenshots");
        picture.save(QString::fromUtf8("screenshots/") + QString::fromUtf8(name));
    }
};

TEST_F(DialogPicturesTest, TheToastOnTheTestSkin) {
    ToastNotifier toasts;
    UserNotification notification;
    notification.identifier = "alert";
    notification.title = "到价提醒";
    notification.informativeText = "腾讯控股 最新价 388.00 高于 380.00";
    notification.additionalActions.push_back({"open", "查看"});
    toasts.deliverNotification(notification);
    ASSERT_EQ(toasts.toasts().size(), 1u);
    const QImage picture = toasts.toasts()[0]->grab().toImage();
    save(picture, "toast.png");
    // The toast's corner is its background, "g-background2" of the test skin.
    EXPECT_EQ(picture.pixelColor(1, picture.height() - 2), ThemeColors::colorWithName("g-background2"));
    toasts.removeAllDeliveredNotifications();
    QCoreApplication::processEvents();
}

TEST_F(DialogPicturesTest, TheUpgradePromptHidesRemindLaterWhenForced) {
    for (const bool forced : {false, true}) {
        QImage picture;
        bool cancelShown = true;
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* view = test::findChildOfType<KQUpgradeView>(top);
                if (!view || !top->isVisible()) continue;
                picture = top->grab().toImage();
                cancelShown = view->cancelButton()->isVisible();
                EXPECT_EQ(view->sutTitleTextField()->text(), QStringLiteral("最新版本号：3.3.0"));
                EXPECT_EQ(view->contentTextView()->toPlainText(), QStringLiteral("修复若干问题\n提升速度"));
                top->close();
                return;
            }
        });
        KQUpgradeView::showUpdateAlertWithVersion("3.3.0", "修复若干问题\n提升速度", "https://download.example/p", forced);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(KQUpgradeView::kWidth, KQUpgradeView::kHeight));
        EXPECT_EQ(cancelShown, !forced);
        save(picture, forced ? "upgrade_forced.png" : "upgrade.png");
    }
}

TEST_F(DialogPicturesTest, TheNoticeContentWindow) {
    QImage picture;
    QString shown;
    QTimer::singleShot(0, [&] {
        QWidget* window = ModalLoop::modalWindow();
        ASSERT_NE(window, nullptr);
        shown = window->findChild<QPlainTextEdit*>("textView")->toPlainText();
        picture = window->grab().toImage();
        window->close();
    });
    KQAppNoticeContentViewController::showNoticeTitle("系统维护", "今晚升级\\r\\n22:00 至 23:00");
    EXPECT_EQ(shown, QStringLiteral("今晚升级\n22:00 至 23:00"));
    ASSERT_FALSE(picture.isNull());
    save(picture, "notice_content.png");
    // Empty content opens nothing.
    KQAppNoticeContentViewController::showNoticeTitle("系统维护", "");
    EXPECT_EQ(ModalLoop::depth(), 0);
}

}  // namespace
}  // namespace kq::test
