/*
 * Checks how a watchlist row turns a stock code or a quote row into names, groups, texts and
 * colour keys. The fixture's lookups answer for names, the "tong" mark and permission, so the
 * results depend on the code and not on a live quote source. Later tests send a bean through the
 * keyed archiver and back, and fill a contract model from a quote row to see which fields change.
 */
#include "features/watchlist/core/JZVFavorContractModel.h"
#include "features/watchlist/core/PortfolioBean.h"
#include "foundation/AppSetting.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

#include <gtest/gtest.h>

namespace kq::test::watchlist {
namespace {

class PortfolioBeanTest : public ::testing::Test {
protected:
    // The first lookup gives a name or nothing, and a code without a name reads as "--". The
    // second marks the code whose bean gets the "tong" image. The last is the permission check;
    // left null, it hides no value.
    PortfolioBean::Lookups m_lookups{[](const std::string& code) -> std::optional<std::string> {
                                         if (code == "E00700") return std::string("腾讯控股");
                                         return std::nullopt;
                                     },
                                     [](const std::string& code) { return code == "B600519"; }, nullptr};
};

TEST_F(PortfolioBeanTest, NamesAndGroupsComeFromTheCode) {
    EXPECT_EQ(PortfolioBean("E00700", "A", m_lookups).stockName(), "腾讯控股");
    EXPECT_EQ(PortfolioBean("E00700", "A", m_lookups).groupType(), PortfolioBean::kGroupHongKong);
    EXPECT_EQ(PortfolioBean("W2330", "A", m_lookups).stockName(), "--");
    EXPECT_EQ(PortfolioBean("W2330", "A", m_lookups).groupType(), PortfolioBean::kGroupOther);
    EXPECT_EQ(PortfolioBean("B600519", "A", m_lookups).groupType(), PortfolioBean::kGroupChina);
    EXPECT_EQ(PortfolioBean("NAAPL", "A", m_lookups).groupType(), PortfolioBean::kGroupUS);

    auto row = std::make_shared<SnapShotInternet>();
    row->setItemCode("B600519");
    row->setZdf(1.5f);
    row->setHigh(12);
    const PortfolioBean fromRow(row, "A", 101, m_lookups);  // the given group type is kept
    EXPECT_EQ(fromRow.groupType(), 101);
    EXPECT_EQ(fromRow.hgtImageName(), "tong");
    EXPECT_FLOAT_EQ(fromRow.high(), 12);
}

TEST_F(PortfolioBeanTest, TextsAndColoursFollowRightsAndSign) {
    PortfolioBean bean("E00700", "A", m_lookups);
    // The text is rounded but keeps its minus sign, and the colour goes by the value itself:
    // -0.004 reads "-0.00%" and still takes the falling colour. The neutral key below needs a
    // value of exactly 0.
    bean.setZdf(-0.004f);
    EXPECT_EQ(bean.strZdf(), "-0.00%");
    // The expected key is derived from the current setting, so the test holds whichever way red
    // and green are assigned.
    const bool greenUp = AppSetting::defaultSetting().isGreenUP();
    EXPECT_EQ(bean.priceColorKey(AppSetting::defaultSetting()), greenUp ? "g-red" : "g-green");
    bean.setZdf(1.5f);
    EXPECT_EQ(bean.strZdf(), "1.50%");
    EXPECT_EQ(bean.priceColorKey(AppSetting::defaultSetting()), greenUp ? "g-green" : "g-red");
    bean.setZdf(0);
    EXPECT_EQ(bean.priceColorKey(AppSetting::defaultSetting()), "g-appColor");

    // A refusal outranks the value: the change is set to 2, yet the texts read "--" and the colour
    // is neutral instead of rising.
    m_lookups.permission = [](const std::string&, const std::string&) { return false; };
    bean = PortfolioBean("E00700", "A", m_lookups);
    bean.setZdf(2);
    EXPECT_EQ(bean.strZdf(), "--");
    EXPECT_EQ(bean.strZde(), "--");
    EXPECT_EQ(bean.strNominal(), "--");
    EXPECT_EQ(bean.priceColorKey(AppSetting::defaultSetting()), "g-appColor");
}

// A row's change reads with the digits of the price beside it, not a fourth decimal the price has not got.
TEST_F(PortfolioBeanTest, AChangeReadsWithItsPricesDigits) {
    // E00700 reads with three decimals at 85.55 and two at 380.2, and its change follows. The
    // price of EHSI has no decimals while its change keeps two. A change of -0.001 reads "0.00"
    // without the minus sign, unlike the percentage text.
    const struct {
        const char* code;
        float nominal;
        float zde;
        const char* price;
        const char* change;
    } cases[] = {
        {"NAAPL", 61.81f, 0.4f, "61.81", "0.40"},        {"NBABA", 7.59f, -0.02f, "7.59", "-0.02"},
        {"EHSI", 19802.0f, -25.109f, "19802", "-25.11"}, {"E00700", 85.55f, 0.2f, "85.550", "0.200"},
        {"E00700", 380.2f, -2.4f, "380.20", "-2.40"},    {"B600519", 224.77f, -0.001f, "224.77", "0.00"},
    };
    for (const auto& c : cases) {
        PortfolioBean bean(c.code, "A", m_lookups);
        bean.setNominal(c.nominal);
        bean.setZde(c.zde);
        EXPECT_EQ(bean.strNominal(), c.price) << c.code;
        EXPECT_EQ(bean.strZde(), c.change) << c.code << " " << c.zde;
    }
}

TEST_F(PortfolioBeanTest, TheArchiveKeepsItsFieldsOnly) {
    auto row = std::make_shared<SnapShotInternet>();
    row->setItemCode("E00700");
    row->setZdf(2.5f);
    row->setNominal(300);
    row->setPrvClose(290);
    PortfolioBean bean(row, "A", PortfolioBean::kGroupHongKong, m_lookups);
    bean.setHiden(true);
    const Bytes data = KeyedArchiver::archivedDataWithRootObject(bean);
    const auto back = KeyedUnarchiver::unarchiveObjectWithData<PortfolioBean>(data);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->stockCode(), "E00700");
    EXPECT_EQ(back->stockName(), "腾讯控股");
    EXPECT_FLOAT_EQ(back->zdf(), 2.5f);
    EXPECT_FLOAT_EQ(back->nominal(), 300);
    EXPECT_TRUE(back->isHiden());
    // The row's 290 is not among the archived fields, so it comes back as 0, and the decoded bean
    // has no snapshot row behind it.
    EXPECT_FLOAT_EQ(back->prvClose(), 0);
    EXPECT_FALSE(back->snapShot());
}

TEST(JZVFavorContractModelTest, TakesTheQuoteValuesAndKeepsItsOwnFields) {
    JZVFavorContractModel model;
    model.setItemCode("E00700");
    model.setHgtImageName("tong");
    SnapShotInternet row;
    // The row's code differs from the model's, so a copy that overwrote the model's own code would
    // show up below.
    row.setItemCode("E00005");
    row.setNominal(10);
    row.setZdf(1);
    row.setShare(5);
    model.setWithSnapShot(row);
    EXPECT_EQ(model.itemCode(), "E00700");
    EXPECT_EQ(model.hgtImageName(), "tong");
    EXPECT_FLOAT_EQ(model.nominal(), 10);
    EXPECT_FLOAT_EQ(model.share(), 5);
    EXPECT_TRUE(model.isDelisted());
}

}  // namespace
}  // namespace kq::test::watchlist
