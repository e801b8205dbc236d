/*
 * Opens the notice text window for real, reads and photographs it from inside its modal loop, and
 * then checks that empty content leaves no such loop behind.
 */
#include "ScreenTest.h"

#include "features/notices/ui/KQAppNoticeViewController.h"
#include "ui/ModalLoop.h"

#include <QPlainTextEdit>
#include <QTimer>

#include <filesystem>

namespace kq::test {
namespace {

class NoticeContentWindowTest : public ScreenTest {
protected:
    static void save(const QImage& picture, const char* name) {
        std::filesystem::create_directories("screenshots");
        picture.save(QString::fromUtf8("screenshots/") + QString::fromUtf8(name));
    }
};

TEST_F(NoticeContentWindowTest, ShowsTheLinesAndOpensNothingWhenEmpty) {
    QImage picture;
    QString shown;
    // Queued before the call below, which does not return while its window is open. The callback
    // runs inside that modal loop, and closing the window there is what lets the test go on.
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
