#include "app/ClassOperations.h"

#include "foundation/KQUndoManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace kq::test {
namespace {

class Screen {
public:
    void back(int) {}
};

// Every screen is handed the one history, and the owner's stop lets it go with the steps it kept; a later
// run in the same process starts a history of its own.
TEST(ClassOperations, TheWindowsHistoryIsOneUntilTheOwnerFreesIt) {
    kq::KQUndoManager& history = shell::KQUndoManager::manager();
    EXPECT_EQ(&history, &shell::KQUndoManager::manager());
    auto screen = std::make_shared<Screen>();
    const std::weak_ptr<Screen> kept = screen;
    history.registerUndoWithTarget(std::move(screen), &Screen::back, 1);
    ASSERT_FALSE(kept.expired());

    shell::freeClassObjects();
    EXPECT_TRUE(kept.expired()) << "the freed history still holds its step's screen";
    EXPECT_TRUE(shell::KQUndoManager::manager().undoStack().empty());
    shell::freeClassObjects();
}

}  // namespace
}  // namespace kq::test
