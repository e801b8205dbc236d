/*
 * Tests an undo history that keeps its newest step at the front of the stack and performs steps
 * from there. Steps enter in two ways: registerUndoWithTarget replaces an earlier step with the
 * same target and action, while registerUndoWithInvocation adds one each time. The screens below
 * log the calls they receive, so a test can compare the order of undoing with the order of
 * registering. Other tests cover registering and undoing from inside a running step, ownership,
 * target identity and the limit on levels.
 */
#include "foundation/KQUndoManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

// Passed around in shared pointers, so a recorded step can share ownership of its argument.
struct Button {
    std::string title;
};

// A screen as the history sees it: a tab bar's selection and a list's layout button.
class Screen {
public:
    void changeSelectedWithTabIndex(int index) { calls.push_back("tab " + std::to_string(index)); }
    // Takes the same argument type as mutipButtonAction, so steps for the two differ by method
    // alone.
    void setButtonClicked(std::shared_ptr<Button> button) { calls.push_back("button " + button->title); }
    void mutipButtonAction(std::shared_ptr<Button> button) { calls.push_back("multi " + button->title); }

    // One entry per performed call, oldest first.
    std::vector<std::string> calls;
};

// Its action registers another step while it is being undone.
class SelfRegisteringScreen : public std::enable_shared_from_this<SelfRegisteringScreen> {
public:
    // Keeps a reference only, so the manager has to exist for as long as steps run on this object.
    explicit SelfRegisteringScreen(KQUndoManager& manager) : m_manager(manager) {}
    void restore(int value) {
        restored.push_back(value);
        // Adding 100 makes a wrongly recorded step easy to spot: undoing it would log 101 after 1.
        // shared_from_this() requires the object to be owned by a shared_ptr already.
        m_manager.registerUndoWithTarget(shared_from_this(), &SelfRegisteringScreen::restore, value + 100);
    }
    // Keeps the inner call's result, which the test cannot see otherwise.
    void undoAgain(int) { nestedUndo = m_manager.undo(); }

    std::vector<int> restored;
    bool nestedUndo = false;

private:
    KQUndoManager& m_manager;
};

// Returns a new object each time, so two buttons with the same title are still different
// arguments.
std::shared_ptr<Button> button(std::string title) {
    return std::make_shared<Button>(Button{std::move(title)});
}

TEST(KQUndoManager, UndoPerformsNewestStepFirstAndReportsEmptyHistory) {
    KQUndoManager manager;
    EXPECT_FALSE(manager.undo());
    auto screen = std::make_shared<Screen>();
    manager.registerUndoWithTarget(screen, &Screen::setButtonClicked, button("A"));
    // Same target but another action, so this does not replace the step before it.
    manager.registerUndoWithTarget(screen, &Screen::mutipButtonAction, button("B"));
    EXPECT_TRUE(manager.undo());
    EXPECT_TRUE(manager.undo());
    EXPECT_FALSE(manager.undo());
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"multi B", "button A"}));
}

TEST(KQUndoManager, KeepsTwentyNewestSteps) {
    KQUndoManager manager;
    EXPECT_EQ(manager.levelsOfUndo(), 20);
    std::vector<std::shared_ptr<Screen>> screens;
    // Registers 21 steps against a limit of 20, so number 0 falls off the end. Each step needs a
    // screen of its own, because a repeated target and action would collapse into a single step.
    for (int i = 0; i < 21; ++i) {
        screens.push_back(std::make_shared<Screen>());
        manager.registerUndoWithTarget(screens.back(), &Screen::setButtonClicked, button(std::to_string(i)));
    }
    ASSERT_EQ(manager.undoStack().size(), 20U);
    EXPECT_EQ(manager.undoStack().front().targetIdentity(), screens[20].get());
    EXPECT_EQ(manager.undoStack().back().targetIdentity(), screens[1].get());
    // The work happens in the condition: undo() performs a step and returns false once the history
    // is empty.
    while (manager.undo()) {
    }
    EXPECT_TRUE(screens[0]->calls.empty());
    EXPECT_EQ(screens[1]->calls, (std::vector<std::string>{"button 1"}));
}

TEST(KQUndoManager, SameTargetAndActionIsKeptOnceWithTheNewestArgument) {
    KQUndoManager manager;
    auto screen = std::make_shared<Screen>();
    auto other = std::make_shared<Screen>();
    manager.registerUndoWithTarget(screen, &Screen::setButtonClicked, button("first"));
    manager.registerUndoWithTarget(other, &Screen::setButtonClicked, button("other"));
    // The step for "first" goes away and "second" enters at the front, leaving "other" behind it.
    manager.registerUndoWithTarget(screen, &Screen::setButtonClicked, button("second"));
    ASSERT_EQ(manager.undoStack().size(), 2U);
    EXPECT_EQ(manager.undoStack().front().targetIdentity(), screen.get());
    ASSERT_TRUE(manager.undo());
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"button second"}));
}

TEST(KQUndoManager, PreparedCallsOfTheSameTargetAndActionEachGetAStep) {
    KQUndoManager manager;
    auto tabs = std::make_shared<Screen>();
    manager.registerUndoWithInvocation(UndoInvocation::make(tabs, &Screen::changeSelectedWithTabIndex, 0));
    manager.registerUndoWithInvocation(UndoInvocation::make(tabs, &Screen::changeSelectedWithTabIndex, 2));
    // An empty invocation is ignored, which is why two steps are expected and not three.
    manager.registerUndoWithInvocation(UndoInvocation());
    ASSERT_EQ(manager.undoStack().size(), 2U);
    manager.undo();
    manager.undo();
    EXPECT_EQ(tabs->calls, (std::vector<std::string>{"tab 2", "tab 0"}));
}

TEST(KQUndoManager, UnregisterRemovesOnlyTheNewestMatchingStep) {
    KQUndoManager manager;
    auto screen = std::make_shared<Screen>();
    // Uses prepared calls for both setButtonClicked steps, since registering the second one by
    // target would have replaced the first. The stack becomes new, multi, old.
    manager.registerUndoWithInvocation(
        UndoInvocation::make(screen, &Screen::setButtonClicked, button("old")));
    manager.registerUndoWithTarget(screen, &Screen::mutipButtonAction, button("multi"));
    manager.registerUndoWithInvocation(
        UndoInvocation::make(screen, &Screen::setButtonClicked, button("new")));

    // Takes out "new", the match nearest the front, and leaves multi and old.
    manager.unRegisterUndoWithTarget(screen, &Screen::setButtonClicked);
    ASSERT_EQ(manager.undoStack().size(), 2U);

    // Pairs not on the stack change nothing: another target, another action.
    auto stranger = std::make_shared<Screen>();
    manager.unRegisterUndoWithTarget(stranger, &Screen::setButtonClicked);
    manager.unRegisterUndoWithInvocation(
        UndoInvocation::make(screen, &Screen::changeSelectedWithTabIndex, 1));
    ASSERT_EQ(manager.undoStack().size(), 2U);

    // The button "x" is not the one recorded, yet the step is removed: only target and action are
    // compared.
    manager.unRegisterUndoWithInvocation(
        UndoInvocation::make(screen, &Screen::mutipButtonAction, button("x")));
    ASSERT_EQ(manager.undoStack().size(), 1U);
    manager.undo();
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"button old"}));
}

TEST(KQUndoManager, StepThatRegistersDuringUndoLeavesOneStepFewer) {
    KQUndoManager manager;
    auto screen = std::make_shared<SelfRegisteringScreen>(manager);
    auto other = std::make_shared<Screen>();
    // Registered first so that it lies beneath the step being undone and shows whether anything
    // else was disturbed.
    manager.registerUndoWithTarget(other, &Screen::changeSelectedWithTabIndex, 4);
    manager.registerUndoWithTarget(screen, &SelfRegisteringScreen::restore, 1);
    ASSERT_EQ(manager.undoStack().size(), 2U);
    // restore() tries to register 101 while it runs. That attempt is dropped; otherwise the stack
    // would still hold two steps, with this screen in front.
    ASSERT_TRUE(manager.undo());
    EXPECT_EQ(screen->restored, (std::vector<int>{1}));
    ASSERT_EQ(manager.undoStack().size(), 1U);
    EXPECT_EQ(manager.undoStack().front().targetIdentity(), other.get());
    EXPECT_FALSE(manager.isUndoing());
    // Recording works again once the step is over.
    manager.registerUndoWithTarget(screen, &SelfRegisteringScreen::restore, 2);
    EXPECT_EQ(manager.undoStack().size(), 2U);
}

TEST(KQUndoManager, NestedUndoKeepsRecordingOffForTheOuterStep) {
    KQUndoManager manager;
    auto screen = std::make_shared<SelfRegisteringScreen>(manager);
    auto tabs = std::make_shared<Screen>();
    manager.registerUndoWithTarget(tabs, &Screen::changeSelectedWithTabIndex, 3);
    // Ends up at the front, so the outer undo runs undoAgain, whose inner undo then performs the
    // tab step beneath it.
    manager.registerUndoWithTarget(screen, &SelfRegisteringScreen::undoAgain, 0);
    ASSERT_TRUE(manager.undo());
    EXPECT_TRUE(screen->nestedUndo);
    EXPECT_EQ(tabs->calls, (std::vector<std::string>{"tab 3"}));
    // One outer call consumed both steps, the running one and the one performed inside it.
    EXPECT_TRUE(manager.undoStack().empty());
    EXPECT_FALSE(manager.isUndoing());
}

TEST(KQUndoManager, StepKeepsItsTargetAndArgumentAlive) {
    KQUndoManager manager;
    std::weak_ptr<Screen> weakScreen;
    std::weak_ptr<Button> weakButton;
    {
        // Both strong references end with this block, so afterwards only the recorded step can
        // keep the two objects alive.
        auto screen = std::make_shared<Screen>();
        auto pressed = button("kept");
        weakScreen = screen;
        weakButton = pressed;
        manager.registerUndoWithTarget(screen, &Screen::setButtonClicked, pressed);
    }
    EXPECT_FALSE(weakScreen.expired());
    EXPECT_FALSE(weakButton.expired());
    // Performing the last reference's step is safe: the step stays alive while it runs.
    ASSERT_TRUE(manager.undo());
    // Once performed, the step is released together with its target and argument; the history
    // holds on to nothing it has finished.
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakButton.expired());
}

TEST(KQUndoManager, NullTargetOrActionRecordsNothing) {
    KQUndoManager manager;
    // The null pointer is given its full type because a bare nullptr would not tell the template
    // which class is meant.
    manager.registerUndoWithTarget(std::shared_ptr<Screen>(), &Screen::setButtonClicked, button("x"));
    void (Screen::*noAction)(int) = nullptr;
    manager.registerUndoWithTarget(std::make_shared<Screen>(), noAction, 1);
    EXPECT_TRUE(manager.undoStack().empty());
}

TEST(KQUndoManager, TargetIdentityIsTheWholeObjectWhateverBaseNamesIt) {
    // Comes first among the bases and holds data, which pushes ListScreen to a different address
    // inside the whole object. The virtual destructors make both bases polymorphic, so the whole
    // object can be found from either at run time.
    struct Named {
        virtual ~Named() = default;
        std::string name;
    };
    struct ListScreen {
        virtual ~ListScreen() = default;
        void setButtonClicked(int) {}
    };
    struct WatchlistScreen : Named, ListScreen {};
    KQUndoManager manager;
    auto screen = std::make_shared<WatchlistScreen>();
    manager.registerUndoWithTarget(screen, &ListScreen::setButtonClicked, 1);
    const ListScreen* asList = screen.get();
    ASSERT_NE(static_cast<const void*>(asList), static_cast<const void*>(screen.get()))
        << "the base should sit at another address for this test to mean anything";
    // Registered through the derived pointer and removed through the base pointer; comparing the
    // raw addresses would find no match.
    manager.unRegisterUndoWithTarget(asList, &ListScreen::setButtonClicked);
    EXPECT_TRUE(manager.undoStack().empty());
}

TEST(KQUndoManager, LevelLimitHoldsAfterChanges) {
    KQUndoManager manager;
    auto screen = std::make_shared<Screen>();
    for (int i = 0; i < 5; ++i) {
        manager.registerUndoWithInvocation(
            UndoInvocation::make(screen, &Screen::changeSelectedWithTabIndex, i));
    }
    // Lowering the limit cuts the five recorded steps to three at once, without waiting for a
    // registration.
    manager.setLevelsOfUndo(3);
    ASSERT_EQ(manager.undoStack().size(), 3U);
    manager.registerUndoWithInvocation(UndoInvocation::make(screen, &Screen::changeSelectedWithTabIndex, 5));
    EXPECT_EQ(manager.undoStack().size(), 3U);

    // A longer history handed in is cut to the limit at the next registration.
    std::vector<UndoInvocation> longer;
    for (int i = 0; i < 6; ++i) {
        longer.push_back(UndoInvocation::make(screen, &Screen::changeSelectedWithTabIndex, 10 + i));
    }
    // Seven entries are handed in, and the empty one is filtered out, leaving six.
    longer.push_back(UndoInvocation());
    manager.setUndoStack(longer);
    // Unlike changing the limit, setting the stack does not cut it: six steps stand although three
    // are allowed.
    EXPECT_EQ(manager.undoStack().size(), 6U);
    // The new step goes in front and the tail is cut, leaving 99, 10 and 11. The first element of
    // a stack handed in therefore counts as its newest.
    manager.registerUndoWithInvocation(UndoInvocation::make(screen, &Screen::changeSelectedWithTabIndex, 99));
    ASSERT_EQ(manager.undoStack().size(), 3U);
    screen->calls.clear();
    while (manager.undo()) {
    }
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"tab 99", "tab 10", "tab 11"}));

    // Zero means that no history is kept, not that it is unlimited: the registration that follows
    // leaves nothing behind.
    manager.setLevelsOfUndo(0);
    manager.registerUndoWithInvocation(UndoInvocation::make(screen, &Screen::changeSelectedWithTabIndex, 1));
    EXPECT_TRUE(manager.undoStack().empty());
    EXPECT_FALSE(manager.undo());
}

}  // namespace
}  // namespace kq
