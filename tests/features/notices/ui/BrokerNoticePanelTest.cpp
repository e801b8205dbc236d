#include "features/notices/ui/BrokeNotifiIdView.h"

#include "ScreenTest.h"
#include "foundation/DateUtils.h"
#include "foundation/KQAppHaveRead.h"
#include "platform/Bundle.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace kq {
namespace {

class BrokerNoticePanelTest : public test::ScreenTest {
protected:
    KQAppHaveRead m_haveRead{(m_dir / "AppDatabase.db").string()};
};

TEST_F(BrokerNoticePanelTest, PageAddressesAreBuiltExactly) {
    EXPECT_EQ(BrokeNotifiIdView::noticePageURL("https://notice.example", "WUE", "12"),
              "https://notice.example/TraderNotice.aspx?device=PC&org=WUE&id=12&lang=");
    EXPECT_EQ(BrokeNotifiIdView::noticePageURL("https://notice.example", "KTH", ""),
              "https://notice.example/TraderNotice.aspx?device=PC&org=KTH&id=&lang=");
    // Outside text cannot add parameters.
    EXPECT_EQ(BrokeNotifiIdView::noticePageURL("https://n.example", "A&id=9", "1#x"),
              "https://n.example/TraderNotice.aspx?device=PC&org=A%26id%3D9&id=1%23x&lang=");
    EXPECT_FALSE(BrokeNotifiIdView::noticePageURL("", "WUE", "12"));
    EXPECT_FALSE(BrokeNotifiIdView::noticePageURL("file:///etc", "WUE", "12"));
}

TEST_F(BrokerNoticePanelTest, NotTodayBoxOnlyAtBrokerLogInAndClosingKeepsIt) {
    struct Case {
        bool fromBrokerLogin;
        const char* id;
        bool boxShown;
    };
    for (const Case c : {Case{true, "", true}, Case{true, "12", false}, Case{false, "", false}}) {
        BrokeNotifiIdView panel({"https://n.example", "WUE", c.id, c.fromBrokerLogin, "text"}, m_haveRead);
        panel.view()->show();
        EXPECT_EQ(!panel.argeeCheckButton()->isHidden(), c.boxShown) << c.id;
    }
    BrokeNotifiIdView accepted({"https://n.example", "WUE", "", true, "text"}, m_haveRead);
    accepted.view();
    accepted.argeeCheckButton()->setChecked(true);
    accepted.argeeButtonClick();
    EXPECT_FALSE(BrokeNotifiIdView::declinedToday(m_haveRead));

    BrokeNotifiIdView closed({"https://n.example", "WUE", "", true, "text"}, m_haveRead);
    closed.view();
    closed.argeeCheckButton()->setChecked(true);
    closed.cancelButtonClick();
    EXPECT_TRUE(BrokeNotifiIdView::declinedToday(m_haveRead));
    EXPECT_EQ(m_haveRead.objectForKey(DateUtils::dateFromFormatter("yyyy-MM-dd"), std::nullopt), "YES");
}

TEST_F(BrokerNoticePanelTest, BrowserPagesShowTheTextWithAnOpenButton) {
    BrokeNotifiIdView panel({"https://n.example", "WUE", "12", false, "圣诞节假期安排"}, m_haveRead);
    panel.view()->resize(560, 420);
    panel.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.view()));
    if (!panel.showsPageInPlace()) {
        ASSERT_TRUE(panel.openButton());
        EXPECT_FALSE(panel.openButton()->isHidden());
    }
    EXPECT_EQ(panel.ensureButton()->text(), QString::fromStdString(LocalizedString("取消")));
    test::saveShot(*panel.view(), "broker_notice_panel");
}

}  // namespace
}  // namespace kq
