/*
 * Delivers a notification to the toast notifier, saves a picture of the toast and checks its
 * background against the test skin.
 */
#include "ScreenTest.h"

#include "app/ToastNotifier.h"
#include "ui/ChildWindow.h"
#include "ui/ThemeColors.h"

#include <QApplication>

#include <filesystem>

namespace kq::test {
namespace {

class DialogPicturesTest : public ScreenTest {
protected:
    // The folder is relative to the working directory, and one that already exists is no error.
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
    // Stops the test here unless there is exactly one toast, since the next line takes the first
    // element.
    ASSERT_EQ(toasts.toasts().size(), 1u);
    const QImage picture = toasts.toasts()[0]->grab().toImage();
    save(picture, "toast.png");
    // The toast's corner is its background, "g-background2" of the test skin.
    EXPECT_EQ(picture.pixelColor(1, picture.height() - 2), ThemeColors::colorWithName("g-background2"));
    // Events are processed after the removal so that work it queued can run before the notifier
    // goes out of scope.
    toasts.removeAllDeliveredNotifications();
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace kq::test
