// The end-to-end tests' click-and-steps helper: a step that cannot be taken fails by its name at the
// deadline, whether the click waits in a modal loop, in a modal dialog, or the step waits in a loop of its
// own.
#include "ClickThroughSteps.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include <functional>
#include <memory>

namespace kq::e2e {
namespace {

using namespace std::chrono_literals;

// Each test gets a button whose click blocks for as long as its modal work runs, and passes it to
// clickThroughSteps with a list of steps and a limit. The returned name shows which step was at
// the front when time ran out, and the checks after it show that no modal loop or dialog outlived
// the call.
class ClickThroughStepsTest : public ::testing::Test {
protected:
    // A button whose click runs `modal` and returns only when it ends.
    QPushButton* buttonRunning(std::function<void()> modal) {
        // The assignment destroys the previous button with its connection, so a later case in a
        // loop runs only its own handler.
        m_button = std::make_unique<QPushButton>(QStringLiteral("open"));
        QObject::connect(m_button.get(), &QPushButton::clicked, std::move(modal));
        m_button->show();
        return m_button.get();
    }
    void runPanel() {
        m_panel = std::make_unique<QWidget>();
        ModalLoop::run(m_panel.get());
        m_panel->hide();
    }

    std::unique_ptr<QPushButton> m_button;
    std::unique_ptr<QWidget> m_panel;
};

TEST_F(ClickThroughStepsTest, StepsInsideTheClicksModalLoopAreTakenInOrder) {
    QPushButton* button = buttonRunning([this] { runPanel(); });
    Steps steps = {
        {"the panel opens", [] { return ModalLoop::isRunning(); }},
        {"answering the panel", [] { return ModalLoop::stop(1), true; }},
    };
    EXPECT_EQ(clickThroughSteps(button, steps, 10s), "");
    // Taken steps are popped from the caller's own deque, so an empty one proves that both ran.
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(ModalLoop::isRunning());
}

TEST_F(ClickThroughStepsTest, AStepNeverTakenFailsByNameAndEndsTheModals) {
    struct Case {
        const char* name;
        std::function<void()> modal;
    };
    // The two cases need different endings: stopModal for a ModalLoop, reject() for a QDialog in
    // exec().
    const std::vector<Case> cases = {
        {"the click waits in a modal loop", [this] { runPanel(); }},
        {"the click waits in a modal dialog",
         [] {
             QDialog dialog;
             dialog.exec();
         }},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        QPushButton* button = buttonRunning(item.modal);
        Steps steps = {
            {"the window opens",
             [] { return ModalLoop::isRunning() || QApplication::activeModalWidget() != nullptr; }},
            {"a step that never comes true", [] { return false; }},
        };
        EXPECT_EQ(clickThroughSteps(button, steps, 500ms), "a step that never comes true");
        EXPECT_FALSE(ModalLoop::isRunning());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(ClickThroughStepsTest, AStepWaitingInALoopOfItsOwnFailsByItsName) {
    QPushButton* button = buttonRunning([this] { runPanel(); });
    QWidget nested;
    // The second step blocks inside the driver's callback and is popped only after it returns, so
    // at 500 ms it is still at the front for the deadline timer to name. Once its loop is ended it
    // returns true, but the failure already set keeps "after it" from being taken.
    Steps steps = {
        {"the panel opens", [] { return ModalLoop::isRunning(); }},
        {"a step whose panel is never answered", [&] { return ModalLoop::run(&nested), true; }},
        {"after it", [] { return true; }},
    };
    EXPECT_EQ(clickThroughSteps(button, steps, 500ms), "a step whose panel is never answered");
    EXPECT_FALSE(ModalLoop::isRunning());
}

TEST_F(ClickThroughStepsTest, AClickOpeningNothingStillFailsAtTheDeadline) {
    QPushButton* button = buttonRunning([] {});
    // This click returns at once, so the helper's own event loop must keep the deadline timer
    // running.
    Steps steps = {{"a window that never opens", [] { return ModalLoop::isRunning(); }}};
    EXPECT_EQ(clickThroughSteps(button, steps, 300ms), "a window that never opens");
}

}  // namespace
}  // namespace kq::e2e
