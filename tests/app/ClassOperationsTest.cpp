#include "app/ClassOperations.h"

#include "features/notices/ui/KQAppNoticeViewController.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "foundation/KQUndoManager.h"
#include "support/QuietPort.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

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

// The bar's view stands in the main window's toolbar; freeing the bar takes it out, whatever still shows.
TEST(ClassOperations, TheNoticeBarGoesWithItsViewOutOfTheWindow) {
    QWidget toolBar;
    kq::KQAppNoticeViewController& bar = shell::KQAppNoticeViewController::shareInstance();
    EXPECT_EQ(&bar, &shell::KQAppNoticeViewController::shareInstance());
    const QPointer<QWidget> view = bar.view();
    view->setParent(&toolBar);
    bar.addNotice("系统维护", "maintain", KQPollingModel::kTypeNotice);

    shell::freeClassObjects();
    EXPECT_TRUE(view.isNull());
    EXPECT_TRUE(toolBar.children().isEmpty());
    EXPECT_EQ(shell::KQAppNoticeViewController::shareInstance().noticeOfIdentifier("maintain"), std::nullopt)
        << "a later run starts with a bar of its own";
    shell::freeClassObjects();
}

// The watchlist's store is made by the owner over the port it is handed, and is no one's before or after.
TEST(ClassOperations, TheWatchlistIsTheOwnersBetweenItsMakingAndItsStop) {
    shell::freeClassObjects();
    EXPECT_THROW(shell::JZVFavorContractService::shareInstance(), std::logic_error);
    EXPECT_THROW(shell::JZVFavorContractService::makeShared(nullptr), std::invalid_argument);
    EXPECT_THROW(shell::JZVFavorContractService::shareInstance(), std::logic_error)
        << "a store made without its port is not kept";

    shell::JZVFavorContractService::makeShared(quietPort());
    const std::weak_ptr<kq::JZVFavorContractService> store = shell::JZVFavorContractService::shareInstance();
    shell::JZVFavorContractService::makeShared(quietPort());
    EXPECT_EQ(store.lock(), shell::JZVFavorContractService::shareInstance()) << "made once";

    shell::freeClassObjects();
    EXPECT_TRUE(store.expired());
    EXPECT_THROW(shell::JZVFavorContractService::shareInstance(), std::logic_error);
}

}  // namespace
}  // namespace kq::test
