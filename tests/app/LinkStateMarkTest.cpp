#include "ScreenTest.h"
#include "foundation/MarketLinkNotifications.h"

#include "app/KQLinkStateMark.h"
#include "app/KQWindowToolBarView.h"
#include "marketdata/login/VEZLinkKeeper.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "ui/QtOwnership.h"

#include <QApplication>
#include <QElapsedTimer>

#include <chrono>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// The mark in a toolbar, over a link keeper that hears the connection's notices as in the terminal.
class LinkStateMarkTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        m_keeper->loggedIn();
        m_toolbar = std::make_unique<KQWindowToolBarView>();
        const std::weak_ptr<VEZLinkKeeper> keeper = m_keeper;
        m_mark = adoptByParent(std::make_unique<KQLinkStateMark>([keeper] {
                                   const auto owner = keeper.lock();
                                   return owner ? owner->status() : VEZLinkKeeper::Status{};
                               }),
                               m_toolbar.get());
        m_toolbar->setLinkStateMark(m_mark);
        m_toolbar->resize(900, KQWindowToolBarView::kHeight);
        m_toolbar->show();
    }
    void TearDown() override {
        m_toolbar.reset();
        m_keeper.reset();
        ScreenTest::TearDown();
    }

    // Runs the event loop (and with it the main queue) until `shown`, for at most `within`.
    bool showsWithin(const char* state, std::chrono::milliseconds within) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < within.count()) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            if (MainQueue::shared().runUntil([&] { return std::string(m_mark->stateName()) == state; }, 1ms))
                return true;
        }
        return false;
    }

    std::shared_ptr<VEZLinkKeeper> m_keeper = VEZLinkKeeper::create(KQRDSRequestProxy::create(), nullptr);
    std::unique_ptr<KQWindowToolBarView> m_toolbar;
    KQLinkStateMark* m_mark = nullptr;
};

TEST_F(LinkStateMarkTest, ReconnectingShowsWithinASecondAndClears) {
    ASSERT_TRUE(showsWithin("connected", 1000ms));
    EXPECT_TRUE(m_mark->isHidden());

    NotificationCenter::defaultCenter().post(std::string(kNotificationDidDisconnect));
    ASSERT_TRUE(showsWithin("reconnecting", 1000ms));
    EXPECT_TRUE(m_mark->isVisible());
    EXPECT_TRUE(m_mark->text().contains(QString::fromStdString(LocalizedString("行情重连中"))))
        << m_mark->text().toStdString();
    EXPECT_EQ(m_toolbar->linkStateMark(), m_mark);

    NotificationCenter::defaultCenter().post(std::string(kNotificationDidReLogin));
    ASSERT_TRUE(showsWithin("connected", 1000ms));
    EXPECT_TRUE(m_mark->isHidden());
}

// The mark hears the keeper's changes: while the link is up it sets no timer of its own; while down it counts
// the seconds shown, once a second.
TEST_F(LinkStateMarkTest, LooksAgainOnlyWhenTheShownTextCanChange) {
    ASSERT_TRUE(showsWithin("connected", 1000ms));
    EXPECT_EQ(m_mark->nextLookMilliseconds(), -1) << "connected with no silence to wait for";

    NotificationCenter::defaultCenter().post(std::string(kNotificationDidDisconnect));
    ASSERT_TRUE(showsWithin("reconnecting", 1000ms));
    EXPECT_GT(m_mark->nextLookMilliseconds(), KQLinkStateMark::kTickMilliseconds / 2);
    EXPECT_LE(m_mark->nextLookMilliseconds(), KQLinkStateMark::kTickMilliseconds * 11 / 10)
        << "a coarse timer";

    NotificationCenter::defaultCenter().post(std::string(kNotificationDidReLogin));
    ASSERT_TRUE(showsWithin("connected", 1000ms));
    EXPECT_EQ(m_mark->nextLookMilliseconds(), -1);
}

TEST_F(LinkStateMarkTest, StaysHiddenWhileNobodyIsLoggedIn) {
    m_keeper->loggedOut();
    NotificationCenter::defaultCenter().post(std::string(kNotificationDidDisconnect));
    EXPECT_FALSE(showsWithin("reconnecting", 500ms));
    EXPECT_TRUE(m_mark->isHidden());
}

}  // namespace
}  // namespace kq::test
