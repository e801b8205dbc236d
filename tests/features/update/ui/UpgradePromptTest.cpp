/*
 * Runs the real upgrade prompt and checks what its buttons do and how it looks. The call that
 * shows the prompt returns only once it is closed, so a zero timer queued beforehand presses a
 * button or takes the picture from inside the prompt's event loop. The results are checked after
 * the call returns.
 */
#include "ScreenTest.h"

#include "features/update/core/KQVersionCheck.h"
#include "features/update/ui/KQUpgradeView.h"
#include "platform/PlistValue.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

class UpgradePromptTest : public ScreenTest {
protected:
    static void save(const QImage& picture, const char* name) {
        // QImage::save does not create directories, so the folder, relative to the working
        // directory, has to exist first.
        std::filesystem::create_directories("screenshots");
        picture.save(QString::fromUtf8("screenshots/") + QString::fromUtf8(name));
    }
    void TearDown() override {
        // The first test raises the static forced flag, which would otherwise reach later tests in
        // the same process.
        KQVersionCheck::resetForTesting();
        ScreenTest::TearDown();
    }
    // Presses a button of the prompt once it is up.
    void pressWhenShown(bool upgrade) {
        // Call this before showing the prompt: the timer fires once an event loop runs. The flag
        // is captured by value because this function has returned by then.
        QTimer::singleShot(0, [upgrade] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* view = test::findChildOfType<KQUpgradeView>(top); view && top->isVisible()) {
                    (upgrade ? view->OKButton() : view->cancelButton())->click();
                    return;
                }
            }
        });
    }
};

TEST_F(UpgradePromptTest, UpgradeOpensThePageAndAnOrderedUpdateQuits) {
    std::vector<std::string> opened;
    int quits = 0;
    KQUpgradeView::Exits exits;
    // These exits record the address and count the quits, so no browser opens and the test process
    // keeps running.
    exits.openUrl = [&](const std::string& url) { opened.push_back(url); };
    exits.terminate = [&] { ++quits; };
    pressWhenShown(true);
    KQUpgradeView::showUpdateAlertWithVersion("3.3", "a", "https://download.example/p", false, exits);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://download.example/p"}));
    EXPECT_EQ(quits, 0);
    // The second prompt gets both the static flag and the forced argument; the quit count then
    // goes from 0 to 1.
    KQVersionCheck::setForcedUpdate(true);
    pressWhenShown(true);
    KQUpgradeView::showUpdateAlertWithVersion("3.3", "a", "https://download.example/p", true, exits);
    EXPECT_EQ(quits, 1);
}

TEST_F(UpgradePromptTest, RemindLaterStoresTheDate) {
    pressWhenShown(false);
    KQUpgradeView::showUpdateAlertWithVersion("3.3", "notes", "https://download.example/p", false);
    const auto stored = UserDefaults::standardUserDefaults().objectForKey(KQVersionCheck::kRemindLaterKey);
    // The key is removed before the assertions because a failing ASSERT_TRUE leaves the test at
    // once and would keep the date in the stored defaults.
    UserDefaults::standardUserDefaults().removeObjectForKey(KQVersionCheck::kRemindLaterKey);
    ASSERT_TRUE(stored && stored->isDate());
    EXPECT_LT(std::chrono::system_clock::now() - stored->asDate(), 1min);
}

TEST_F(UpgradePromptTest, TheOrderedPromptHidesRemindLater) {
    for (const bool forced : {false, true}) {
        QImage picture;
        bool cancelShown = true;
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* view = test::findChildOfType<KQUpgradeView>(top);
                if (!view || !top->isVisible()) continue;
                // The picture and the button's visibility must be taken before close(), since the
                // children of a closed window no longer count as visible.
                picture = top->grab().toImage();
                cancelShown = view->cancelButton()->isVisible();
                EXPECT_EQ(view->sutTitleTextField()->text(), QStringLiteral("最新版本号：3.3.0"));
                EXPECT_EQ(view->contentTextView()->toPlainText(), QStringLiteral("修复若干问题\n提升速度"));
                top->close();
                return;
            }
        });
        KQUpgradeView::showUpdateAlertWithVersion("3.3.0", "修复若干问题\n提升速度",
                                                  "https://download.example/p", forced);
        // A null picture means the timer never found the prompt. The unforced pass needs this
        // check, as cancelShown starts at the very value expected there.
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(KQUpgradeView::kWidth, KQUpgradeView::kHeight));
        EXPECT_EQ(cancelShown, !forced);
        save(picture, forced ? "upgrade_forced.png" : "upgrade.png");
    }
}

}  // namespace
}  // namespace kq::test
