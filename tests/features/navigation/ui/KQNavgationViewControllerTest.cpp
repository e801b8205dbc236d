/*
 * Drives a navigation container inside a real window and checks what shows after each push and
 * pop: the window title, the back button and the number of screens held. The fixture puts a root
 * titled "A" in the container and the container's view in the window; the tests then push more
 * screens and walk back. Titles are read from the window, so a screen's title has to travel up
 * through the container.
 */
#include "features/navigation/ui/KQNavgationViewController.h"

#include "ScreenTest.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kq::test {
namespace {

class KQNavgationViewControllerTest : public ScreenTest {
protected:
    static std::unique_ptr<ViewController> screen(const char* title, QSize size = {300, 200}) {
        auto made = std::make_unique<ViewController>();
        made->view()->resize(size);
        if (title) {
            made->view()->setWindowTitle(title);
        }
        return made;
    }

    void SetUp() override {
        ScreenTest::SetUp();
        m_window.resize(10, 10);
        m_container = std::make_unique<KQNavgationViewController>(screen("A", {320, 240}));
        // With animation off, the tests can read the new state right after a push or pop.
        m_container->setAnimated(false);
        m_container->view()->setParent(&m_window);
        // Comes after the parenting, since the 10 by 10 window is to end at the root's 320 by 240.
        m_container->resizeFrame();
        m_window.show();
    }

    void TearDown() override {
        // The container's view is a child of m_window, so the container goes while that window
        // still stands.
        m_container.reset();
        ScreenTest::TearDown();
    }

    QWidget m_window;
    std::unique_ptr<KQNavgationViewController> m_container;
};

TEST_F(KQNavgationViewControllerTest, TheContainerTakesTheRootsSize) {
    EXPECT_EQ(m_container->view()->size(), QSize(320, 240));
    EXPECT_EQ(m_window.size(), QSize(320, 240));
    EXPECT_EQ(m_container->backButton(), nullptr);
}

TEST_F(KQNavgationViewControllerTest, PushesAndPopsKeepTheTitleAndTheBackButton) {
    m_container->pushViewController(screen("B"));
    ASSERT_NE(m_container->backButton(), nullptr);
    EXPECT_EQ(m_window.windowTitle(), "B");
    m_container->pushViewController(screen("C"));
    EXPECT_EQ(m_window.windowTitle(), "C");
    EXPECT_EQ(m_container->childViewControllers().size(), 3u);
    // Going back drops one screen, three to two; the button stays because B still has A under it.
    m_container->backAction();
    EXPECT_EQ(m_window.windowTitle(), "B");
    EXPECT_NE(m_container->backButton(), nullptr);
    EXPECT_EQ(m_container->childViewControllers().size(), 2u);
    m_container->backAction();
    EXPECT_EQ(m_window.windowTitle(), "A");
    EXPECT_EQ(m_container->backButton(), nullptr);
    EXPECT_TRUE(m_container->childViewControllers().front()->view()->isVisible());
    // After the stack came back to the root, the next push makes a new button.
    m_container->pushViewController(screen(nullptr));
    EXPECT_NE(m_container->backButton(), nullptr);
    // A screen without a title empties the window's title; "A" must not linger.
    EXPECT_EQ(m_window.windowTitle(), "");
}

TEST_F(KQNavgationViewControllerTest, PopToRootLeavesOnlyTheRoot) {
    m_container->pushViewController(screen("B"));
    m_container->pushViewController(screen("C"));
    m_container->pushViewController(screen("D"));
    m_container->popToRootViewController();
    EXPECT_EQ(m_container->childViewControllers().size(), 1u);
    EXPECT_EQ(m_window.windowTitle(), "A");
    EXPECT_EQ(m_container->backButton(), nullptr);
    // Nothing to pop from the root, and nil pushes nothing.
    m_container->popViewController();
    m_container->pushViewController(nullptr);
    EXPECT_EQ(m_container->childViewControllers().size(), 1u);
}

}  // namespace
}  // namespace kq::test
