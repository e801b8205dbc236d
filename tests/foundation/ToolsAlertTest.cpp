/*
 * Drives the alert functions of Tools against a scripted presenter and checks which route a
 * message takes: the presenter's own panel, the standard modal alert or a sheet on a window. A
 * test first sets the measurements and answers the presenter will give, then calls Tools, then
 * reads the recorded calls back by index in order of arrival. The fixture installs the presenter
 * as the shared one and takes it out again, which the last test relies on, as it runs without a
 * fixture and expects none. Alerts raised on other threads arrive only while the main queue is
 * run, so the tests for them run it before looking.
 */
#include "foundation/AlertPresenter.h"
#include "foundation/Tools.h"

#include "platform/Bundle.h"
#include "platform/MainQueue.h"
#include "support/QueuedWork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kq {
namespace {

// A limit passed to runUntil beside the condition it waits for; if the condition is never met, the
// surrounding ASSERT_TRUE fails the test instead of letting it hang.
constexpr auto kAlertWait = std::chrono::seconds(30);

// Appends the whole byte sequence each time, so a multi-byte UTF-8 character is never split. A
// count of zero or less gives an empty string.
std::string repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// Stands in for the screen side: measures every message at a fixed height, records what it was asked to show
// and answers with preset buttons.
class ScriptedPresenter : public AlertPresenter {
public:
    // The button captions stay optional here so that a test can tell "no caption passed" from an
    // empty one.
    struct PanelCall {
        std::string title;
        std::string content;
        std::optional<std::string> cancelButton;
        std::optional<std::string> okButton;
    };

    // With one screen and a height of 40 these defaults send a short message to the panel; a test
    // raises messageHeight to reach the standard alert instead.
    int screens = 1;
    double screenWidth = 1440;
    double messageHeight = 40;
    // The two routes number their answers differently: the panel reports 1 for its OK button,
    // while the modal alert reports the index of the pressed button, so 0 is the first. Both
    // defaults therefore mean agreement.
    int panelAnswer = 1;
    int modalAnswer = 0;

    std::vector<PanelCall> panels;
    std::vector<Alert> modals;
    std::vector<Alert> sheets;
    std::vector<void*> sheetWindows;
    // The handlers are stored uncalled, so a test decides when a sheet ends and with which button.
    // Entry i belongs to entry i of sheets and sheetWindows.
    std::vector<std::function<void(int)>> sheetHandlers;
    std::vector<std::string> measured;

    int attachedScreenCount() override { return screens; }
    double mainScreenVisibleWidth() override { return screenWidth; }
    // The expectations sit in the measuring call itself, so every test that shows an alert through
    // this presenter also checks the font size, bounds and line spacing.
    TextSize sizeOfText(std::string_view text, double fontSize, TextSize bound, double lineSpace) override {
        EXPECT_EQ(fontSize, 13);
        EXPECT_EQ(bound.width, 268);
        EXPECT_EQ(bound.height, 1000);
        EXPECT_EQ(lineSpace, 1);
        measured.emplace_back(text);
        return {200, messageHeight};
    }
    int runAlertWithTitle(const std::string& title, const std::string& content,
                          const std::optional<std::string>& cancelButton,
                          const std::optional<std::string>& okButton) override {
        panels.push_back({title, content, cancelButton, okButton});
        return panelAnswer;
    }
    int runModal(const Alert& alert) override {
        modals.push_back(alert);
        return modalAnswer;
    }
    void beginSheet(void* window, const Alert& alert, std::function<void(int)> done) override {
        sheetWindows.push_back(window);
        sheets.push_back(alert);
        sheetHandlers.push_back(std::move(done));
    }
    void showError(const std::string&, const std::string&) override {}
};

// GoogleTest builds a new fixture object for each test, so the recorded lists start empty and the
// scripted answers are back at their defaults.
class ToolsAlertTest : public ::testing::Test {
protected:
    void SetUp() override { AlertPresenter::setShared(m_presenter); }
    void TearDown() override {
        // The queue is drained while the presenter is still installed; otherwise a leftover alert
        // would run in a later test, or with no presenter at all.
        test::drainMainQueue();
        AlertPresenter::setShared(nullptr);
    }

    std::shared_ptr<ScriptedPresenter> m_presenter = std::make_shared<ScriptedPresenter>();
};

// The panel is chosen only when three conditions hold together: fewer than two screens, a height
// below 100 and fewer than 140 UTF-16 units of text.
TEST_F(ToolsAlertTest, ModalPanelOnlyForShortMessagesOnOneScreen) {
    struct Case {
        int screens;
        double height;
        std::string message;
        bool panel;
    };
    const std::string u139(139, 'x');
    // The rows stand on both sides of each limit. The last has 139 characters but 138 + 2 = 140
    // units and is refused, while 139 Chinese characters pass although they take 417 bytes, so
    // neither bytes nor characters are what counts.
    for (const Case& c : {Case{1, 99, u139, true}, Case{1, 99, u139 + "x", false}, Case{1, 100, u139, false},
                          Case{2, 99, u139, false}, Case{0, 0, "", true},
                          // 139 Chinese characters are 139 units; a character beyond the basic plane is two.
                          Case{1, 50, repeated("中", 139), true},
                          Case{1, 50, std::string(138, 'x') + "\xF0\x9F\x98\x80", false}}) {
        m_presenter->screens = c.screens;
        EXPECT_EQ(Tools::useModalPanel({200, c.height}, c.message), c.panel)
            << c.screens << " screens, height " << c.height << ", " << c.message.size() << " bytes";
    }
}

TEST_F(ToolsAlertTest, ShortMessageGoesToTheOwnPanel) {
    Tools::showAlertWithErrorMsg("已保存", "标题", "好的");
    // ASSERT is used for the count because the lines below index the vector and would read past
    // its end if the panel had not been shown.
    ASSERT_EQ(m_presenter->panels.size(), 1u);
    EXPECT_EQ(m_presenter->panels[0].title, "标题");
    EXPECT_EQ(m_presenter->panels[0].content, "已保存");
    EXPECT_EQ(m_presenter->panels[0].cancelButton, std::nullopt);  // one button only
    EXPECT_EQ(m_presenter->panels[0].okButton, "好的");
    EXPECT_TRUE(m_presenter->modals.empty());

    // On the panel route a missing caption and an empty one both arrive as nullopt; the standard
    // alert gets a default caption filled in instead.
    Tools::showAlertWithErrorMsg("已保存", "标题", std::nullopt);
    Tools::showAlertWithErrorMsg("已保存", "标题", "");
    ASSERT_EQ(m_presenter->panels.size(), 3u);
    EXPECT_EQ(m_presenter->panels[1].okButton, std::nullopt);  // the panel keeps its own caption
    EXPECT_EQ(m_presenter->panels[2].okButton, std::nullopt);
}

TEST_F(ToolsAlertTest, TallMessageGoesToTheStandardAlert) {
    // A height of 120 is over the limit, so both messages leave the panel route however short
    // their text is.
    m_presenter->messageHeight = 120;
    Tools::showAlertWithErrorMsg("a long message", "标题", std::nullopt, "warning-icon");
    Tools::showAlertWithErrorMsg(std::nullopt, "标题", "知道了");
    ASSERT_EQ(m_presenter->modals.size(), 2u);
    const auto& first = m_presenter->modals[0];
    EXPECT_EQ(first.messageText, "标题");
    EXPECT_EQ(first.informativeText, "a long message");
    EXPECT_EQ(first.buttons, std::vector<std::string>{LocalizedString("确定")});
    EXPECT_EQ(first.icon, "warning-icon");
    EXPECT_EQ(first.style, AlertPresenter::Style::Warning);
    EXPECT_EQ(m_presenter->modals[1].informativeText, "");
    EXPECT_EQ(m_presenter->modals[1].buttons, std::vector<std::string>{"知道了"});
    // Each alert is measured once, and a missing message is measured and shown as an empty string.
    EXPECT_EQ(m_presenter->measured, (std::vector<std::string>{"a long message", ""}));
    EXPECT_TRUE(m_presenter->panels.empty());
}

TEST_F(ToolsAlertTest, ShowAlertIsTitledNotice) {
    Tools::showAlert("网络异常");
    ASSERT_EQ(m_presenter->panels.size(), 1u);
    // The expected title goes through LocalizedString as well, so the check does not depend on
    // which string table is loaded.
    EXPECT_EQ(m_presenter->panels[0].title, LocalizedString("提示"));
    EXPECT_EQ(m_presenter->panels[0].content, "网络异常");
}

TEST_F(ToolsAlertTest, QuestionAnswersOneOnlyForTheFirstButton) {
    m_presenter->panelAnswer = 1;
    EXPECT_EQ(Tools::showAlertWithWarnMsg("删除？", "提示", "删除", "保留"), 1);
    m_presenter->panelAnswer = 0;
    EXPECT_EQ(Tools::showAlertWithWarnMsg("删除？", "提示", std::nullopt, std::nullopt), 0);
    ASSERT_EQ(m_presenter->panels.size(), 2u);
    EXPECT_EQ(m_presenter->panels[0].okButton, "删除");
    EXPECT_EQ(m_presenter->panels[0].cancelButton, "保留");
    // A question keeps its second button on the panel too.
    EXPECT_EQ(m_presenter->panels[1].okButton, std::nullopt);
    // The cancel caption is always filled in, because a panel without one would show a single
    // button and the question could not be declined.
    EXPECT_EQ(m_presenter->panels[1].cancelButton, LocalizedString("取消"));

    m_presenter->messageHeight = 150;
    struct Case {
        int pressed;
        int answer;
    };
    // Only index 0, the first button, becomes 1. The second button and a negative code both become
    // 0, so an alert that ends without a choice counts as a refusal.
    for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{-1, 0}}) {
        m_presenter->modalAnswer = c.pressed;
        EXPECT_EQ(Tools::showAlertWithWarnMsg("删除？", "提示", std::nullopt, "", "icon"), c.answer)
            << c.pressed;
    }
    ASSERT_EQ(m_presenter->modals.size(), 3u);
    EXPECT_EQ(m_presenter->modals[0].buttons,
              (std::vector<std::string>{LocalizedString("确定"), LocalizedString("取消")}));
    EXPECT_EQ(m_presenter->modals[0].style, AlertPresenter::Style::Warning);
    EXPECT_EQ(m_presenter->modals[0].icon, "icon");
}

TEST_F(ToolsAlertTest, QuestionOffTheMainThreadIsNeverAYes) {
    // Starting from -1 shows that the 0 checked below was really returned by the call.
    int answer = -1;
    std::thread([&] { answer = Tools::showAlertWithWarnMsg("删除？", "提示", "删除", "保留"); }).join();
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(m_presenter->panels.empty());
    EXPECT_TRUE(m_presenter->modals.empty());
}

TEST_F(ToolsAlertTest, BackgroundAlertsWaitForTheMainThread) {
    std::thread([] {
        Tools::showAlertInGCD("连接已断开");
        Tools::showAlertWithErrorMsg("second", "标题", std::nullopt);
    }).join();
    // The thread has been joined, so both alerts have already been requested; the empty list shows
    // they were queued rather than shown from that thread.
    EXPECT_TRUE(m_presenter->panels.empty());
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return m_presenter->panels.size() == 2; }, kAlertWait));
    EXPECT_EQ(m_presenter->panels[0].content, "连接已断开");
    EXPECT_EQ(m_presenter->panels[0].title, LocalizedString("提示"));
    EXPECT_EQ(m_presenter->panels[1].content, "second");
}

TEST_F(ToolsAlertTest, ConfirmSheetReportsTheButtonCode) {
    // Only the address matters: the window is passed through to the presenter as an opaque
    // pointer.
    int windowObject = 0;
    std::vector<int> responses;
    Tools::showConfirmForWindow(&windowObject, "确定离开此页？", "提示", "确定", "取消",
                                [&](int response) { responses.push_back(response); });
    Tools::showConfirmForWindow(&windowObject, "again", "提示", "是", "否",
                                [&](int response) { responses.push_back(response); });
    ASSERT_EQ(m_presenter->sheets.size(), 2u);
    EXPECT_EQ(m_presenter->sheetWindows[0], &windowObject);
    EXPECT_EQ(m_presenter->sheets[0].messageText, "提示");
    EXPECT_EQ(m_presenter->sheets[0].informativeText, "确定离开此页？");
    EXPECT_EQ(m_presenter->sheets[0].buttons, (std::vector<std::string>{"确定", "取消"}));
    EXPECT_EQ(m_presenter->sheets[0].style, AlertPresenter::Style::Informational);
    EXPECT_TRUE(responses.empty());  // returns at once
    // The presenter reports button indexes, and the caller receives the alert return codes: 0
    // becomes kAlertFirstButtonReturn and 1 becomes kAlertSecondButtonReturn.
    m_presenter->sheetHandlers[0](0);
    m_presenter->sheetHandlers[1](1);
    EXPECT_EQ(responses, (std::vector<int>{Tools::kAlertFirstButtonReturn, Tools::kAlertSecondButtonReturn}));
}

TEST_F(ToolsAlertTest, ScreenSizeClassByVisibleWidth) {
    struct Case {
        double width;
        int16_t mode;
    };
    // Each lower bound belongs to its class: 1300 is already 2 and 2000 is already 3. The width is
    // not rounded first, since 1299.5 would then count as 1300.
    for (const Case& c :
         {Case{0, 1}, Case{1299.5, 1}, Case{1300, 2}, Case{1999.9, 2}, Case{2000, 3}, Case{5120, 3}}) {
        m_presenter->screenWidth = c.width;
        EXPECT_EQ(Tools::screenSizeMode(), c.mode) << c.width;
    }
}

TEST(ToolsAlertWithoutScreenTest, AlertsAreLoggedAndDeclined) {
    // Checks the precondition of the whole test, because a presenter left installed would turn the
    // fallbacks below into ordinary alerts.
    ASSERT_EQ(AlertPresenter::shared(), nullptr);
    Tools::showAlertWithErrorMsg("message", "title", std::nullopt);
    EXPECT_EQ(Tools::showAlertWithWarnMsg("sure?", "title", "yes", "no"), 0);
    EXPECT_EQ(Tools::screenSizeMode(), 1);
    // The optional tells "not answered yet" from any code. The handler writes to it by reference,
    // so the queue has to deliver the answer before this test ends.
    std::optional<int> response;
    Tools::showConfirmForWindow(nullptr, "sure?", "title", "yes", "no", [&](int code) { response = code; });
    EXPECT_EQ(response, std::nullopt);  // never before the call returns
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return response.has_value(); }, kAlertWait));
    EXPECT_EQ(response, Tools::kAlertSecondButtonReturn);
}

}  // namespace
}  // namespace kq
