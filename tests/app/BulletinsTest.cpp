/*
 * Sends bulletins through the app delegate and checks when each one opens its page and when it
 * stands in the notice bar. The read marks belong to the process, so they are reset before and
 * after each test.
 */
#include "ShellTest.h"

#include "app/ClassOperations.h"
#include "features/notices/ui/KQAppNoticeViewController.h"
#include "foundation/KQAppHaveRead.h"

namespace kq::test {
namespace {

class BulletinsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        KQAppHaveRead::resetDefaultReadForTesting();
    }
    void TearDown() override {
        KQAppHaveRead::resetDefaultReadForTesting();
        ShellTest::TearDown();
    }
};

TEST_F(BulletinsTest, PageOpensOncePerBulletinBarOnlyWhileMainWindowInUse) {
    AppDelegate& delegate = launch();
    std::vector<std::string> opened;
    // Records the addresses instead of showing pages, so the size of the list is the number of
    // pages opened.
    delegate.setNoticePageOpener([&](const std::string&, const std::string& url) { opened.push_back(url); });
    auto& bar = shell::KQAppNoticeViewController::shareInstance();
    bar.removeAll();

    delegate.showNoticeWithTitle("Upgrade", "https://bulletin.example/1", "B1");  // login window in use
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(bar.noticeOfIdentifier("B1"), std::nullopt);

    // In use, without making the main screens: only the flag the bulletin reads.
    AppDelegate::setMainWindowVisible(true);
    // The same bulletin again: its page has been opened before, so the count stays at 1, but this
    // time it reaches the bar.
    delegate.showNoticeWithTitle("Upgrade", "https://bulletin.example/1", "B1");
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(bar.noticeOfIdentifier("B1"), "Upgrade");

    delegate.showNoticeWithTitle("Next", "https://bulletin.example/2", "B2");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://bulletin.example/1", "https://bulletin.example/2"}));

    // An address that is no web page is never opened.
    delegate.showNoticeWithTitle("Odd", "file:///etc/passwd", "B3");
    EXPECT_EQ(opened.size(), 2u);
    bar.removeAll();
}

}  // namespace
}  // namespace kq::test
