#include "ShellTest.h"

#include "EnglishScreens.h"
#include "app/AppModeBarButtons.h"
#include "app/AppPersonalCentre.h"
#include "features/navigation/ui/MainTabView.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/KQUndoManager.h"
#include "platform/Bundle.h"
#include "support/RecordingAlerts.h"
#include "ui/controls/XQButton.h"

#include <QScopeGuard>
#include <QTest>

#include <string>
#include <vector>

namespace kq::test {
namespace {

// The mode bar's feedback button hands the form's address to the browser; when none takes it, the user is
// told so, in either language, as when the purchase page cannot open. Once it said nothing at all.
TEST_F(ShellTest, TheFeedbackButtonSaysSoWhenNoBrowserOpensTheForm) {
    const auto alerts = std::make_shared<RecordingAlerts>();
    AlertPresenter::setShared(alerts);
    const auto restore = qScopeGuard([] { AlertPresenter::setShared(nullptr); });
    const std::string form = "https://127.0.0.1:4431/web/f.html";
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        const ScreensInLanguage language(english, Bundle::resourcesPath());
        alerts->texts.clear();
        KQUndoManager undo;
        ModeNavigationViewController::Environment environment;
        environment.undoManager = &undo;
        environment.user = &AppUser::defaultUser();
        environment.setting = &AppSetting::defaultSetting();
        ModeNavigationViewController bar{std::move(environment)};
        bar.view();
        MainTabView* tabs = bar.tabView();
        ASSERT_NE(tabs, nullptr);
        std::vector<std::string> opened;
        bool opens = true;
        MainScreensShell shell;
        shell.feedbackForm = form;
        shell.openUrl = [&](const std::string& url) {
            opened.push_back(url);
            return opens;
        };
        const auto centre = makeModeBarButtons(bar, shell);

        // A browser that opens it: nothing to say.
        tabs->feedbackButton()->click();
        EXPECT_EQ(opened, std::vector<std::string>{form});
        EXPECT_TRUE(alerts->texts.empty());

        opens = false;
        tabs->feedbackButton()->click();
        ASSERT_EQ(opened.size(), 2u);
        ASSERT_EQ(alerts->texts.size(), 1u);
        EXPECT_EQ(alerts->texts[0], (english ? "Cannot open this link: " : "无法打开该链接：") + form);
    }
}

}  // namespace
}  // namespace kq::test
