/*
 * Drives the application delegate's version check with hand-made records and looks at what comes
 * out of it. One test swaps in a prompt that only writes down its arguments, so the decision is
 * seen without a dialog. The other keeps the delegate's own prompt, replaces the URL opener and
 * presses the OK button. Both launch the delegate and remove the stored "remind later" value
 * before they check.
 */
#include "ShellTest.h"

#include "ScreenTest.h"

#include "features/update/core/KQVersionCheck.h"
#include "features/update/ui/KQUpgradeView.h"

#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

namespace kq::test {
namespace {

// The two addresses differ in their last word, so an expectation on the URL also tells which of
// them was chosen.
CvDataModel record(int64_t status, std::string version, std::string command = {}, std::string lastversion = {}) {
    CvDataModel model;
    model.setStatus(status);
    model.setVersion(std::move(version));
    model.setCommand(std::move(command));
    model.setLastversion(std::move(lastversion));
    model.setContent("修复若干问题");
    model.setUrlSandBox("https://download.example/sandbox");
    model.setUrlOfficial("https://download.example/official");
    return model;
}

class DelegateVersionCheckTest : public ShellTest {
protected:
    void TearDown() override {
        KQVersionCheck::resetForTesting();
        ShellTest::TearDown();
    }
};

TEST_F(DelegateVersionCheckTest, TheDelegateShowsTheDecidedPrompt) {
    AppDelegate& delegate = launch();
    // The machine-wide defaults outlive the test's folders: no earlier "remind later" silences this one.
    UserDefaults::standardUserDefaults().removeObjectForKey(KQVersionCheck::kRemindLaterKey);
    std::vector<std::string> prompts;
    delegate.setUpgradePrompt([&](const std::string& version, const std::string&, const std::string& url, bool forced) {
        prompts.push_back(version + " " + url + (forced ? " forced" : ""));
    });
    // Without a command the prompt is not forced, so the recorded text ends at the address:
    // "999.0", a space and the sandbox URL.
    delegate.jianCheBanBenGengXinForKTH(record(1, "999.0"));
    EXPECT_EQ(prompts, (std::vector<std::string>{"999.0 https://download.example/sandbox"}));
    EXPECT_TRUE(AppUser::defaultUser().isOpenPurchase());
    delegate.jianCheBanBenGengXinForTrade(record(1, "999.0"));  // the public edition has no broker check
    EXPECT_EQ(prompts.size(), 1u);
}

// The delegate's own prompt opens the page through the delegate and quits the application on an ordered
// update.
TEST_F(DelegateVersionCheckTest, AnOrderedUpdateQuitsTheApplication) {
    AppDelegate& delegate = launch();
    UserDefaults::standardUserDefaults().removeObjectForKey(KQVersionCheck::kRemindLaterKey);
    std::vector<std::string> opened;
    delegate.setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Queued before the check because the prompt holds up the call below: the click has to come
    // from the event loop the prompt runs. It looks only once and presses the first visible
    // upgrade view.
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* view = test::findChildOfType<KQUpgradeView>(top); view && top->isVisible()) {
                view->OKButton()->click();
                return;
            }
        }
    });
    delegate.jianCheBanBenGengXinForKTH(record(1, "999.0", std::string(KQVersionCheck::kForcedUpdateWord)));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://download.example/sandbox"}));
    EXPECT_EQ(m_quits, 1);
}

}  // namespace
}  // namespace kq::test
