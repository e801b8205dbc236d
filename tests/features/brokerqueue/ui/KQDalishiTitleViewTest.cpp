#include "features/brokerqueue/ui/KQDalishiTitleView.h"

#include "ScreenTest.h"
#include "foundation/AppUser.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/KQShareButton.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

namespace kq::test {
namespace {

class KQDalishiTitleViewTest : public ScreenTest {
protected:
    void TearDown() override {
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    StockBaseInfroManager m_securities;
};

// The venue menu marks the panel's own venue and offers the others; the notice takes the place beside the
// share control while data is delayed, and the venue button moves left of it.
TEST_F(KQDalishiTitleViewTest, VenuesDelayedNoticeAndPriceSummary) {
    KQDalishiTitleView bar(m_securities, AppUser::defaultUser(), {});
    bar.resize(592, KQDalishiTitleView::kHeight);
    std::vector<std::string> chosen;
    KQDalishiTitleView::Delegate delegate;
    delegate.didSelectStockCode = [&](const std::string& code) { chosen.push_back(code); };
    bar.setDelegate(delegate);
    bar.show();

    DalishiPanelFeed::Anpan anpan;
    anpan.on = true;
    anpan.venue = KQDarkPoolMarket{"A", "辉立", 1615, 1830, ""};
    anpan.otherVenues = {KQNameValueObject::objectWithName("富途", "E08017F")};
    bar.showAnPanInfo(anpan, "E08017");
    EXPECT_TRUE(bar.dangweiButton()->isVisible());
    ASSERT_TRUE(bar.venueMenu());
    const auto items = bar.venueMenu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items[0]->isChecked());
    items[1]->trigger();
    items[0]->trigger();
    EXPECT_EQ(chosen, (std::vector<std::string>{"E08017F", "E08017"}));

    const int beside = bar.dangweiButton()->x();
    bar.authorityChanged(true);
    EXPECT_TRUE(bar.delayButton()->isVisible());
    EXPECT_LT(bar.dangweiButton()->x(), beside);
    EXPECT_LT(bar.delayButton()->x(), bar.shareButton()->x());
    bar.authorityChanged(false);
    EXPECT_EQ(bar.dangweiButton()->x(), beside);

    // Without a venue the button hides; the price summary shows only while the chart is open.
    bar.showAnPanInfo({}, "E00700");
    EXPECT_FALSE(bar.dangweiButton()->isVisible());
    DalishiQuote quote;
    quote.stockCode = "E00700";
    bar.setReportData(quote);
    EXPECT_EQ(bar.priceTextField()->text(), "--");
    EXPECT_FALSE(bar.priceTextField()->isVisible());
    bar.showPriceView(true);
    EXPECT_TRUE(bar.priceTextField()->isVisible());
}

// The share button shows in the public edition only, 8 points left of the pin; in a broker's own edition its
// place stays empty, so the notice and the venue button stand where they stand in the public one.
TEST_F(KQDalishiTitleViewTest, ShareButtonShowsInThePublicEditionKeepsItsPlace) {
    DalishiPanelFeed::Anpan anpan;
    anpan.on = true;
    anpan.venue = KQDarkPoolMarket{"A", "辉立", 1615, 1830, ""};
    std::vector<QRect> places[2];
    for (const bool ledrinox : {true, false}) {
        SCOPED_TRACE(ledrinox);
        AppUser::defaultUser().setLedrinox(ledrinox);
        KQDalishiTitleView bar(m_securities, AppUser::defaultUser(), {});
        bar.resize(592, KQDalishiTitleView::kHeight);
        bar.show();
        bar.showAnPanInfo(anpan, "E08017");
        bar.authorityChanged(true);
        KQShareButton* share = bar.shareButton();
        ASSERT_TRUE(share);
        EXPECT_EQ(share->isVisible(), ledrinox);
        EXPECT_EQ(share->size(), QSize(KQDalishiTitleView::kButtonSide, KQDalishiTitleView::kButtonSide));
        EXPECT_EQ(bar.klineButton()->x() - share->geometry().right() - 1, KQDalishiTitleView::kSpacing);
        EXPECT_EQ(share->x() - bar.delayButton()->geometry().right() - 1, KQDalishiTitleView::kSpacing);
        // A share button without an owner ignores presses.
        share->shareButtonAction();
        EXPECT_FALSE(share->shareMenu());
        places[ledrinox ? 0 : 1] = {share->geometry(), bar.delayButton()->geometry(),
                                    bar.dangweiButton()->geometry()};
    }
    EXPECT_EQ(places[0], places[1]);
}

}  // namespace
}  // namespace kq::test
