/*
 * Checks how choices and typed bounds become the WarrantsAnlyOpt record of a search, without any
 * server. The position setters and setBound write into one record, setIssue keeps the issuer
 * beside it, requestWithStockCode hands both to a request, and InitWAOpt brings the defaults back.
 * Further tests cover reading numbers, collecting issuers from short names and describing an
 * underlying.
 */
#include "features/warrant/core/WarrantSearchConditions.h"

#include "features/warrant/core/VQWarrantSearchModel.h"
#include "marketdata/messages/quote/VEZ_WarrantSearch_Request.h"
#include "marketdata/reference/CGroupFile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <string>

namespace kq {
namespace {

using Range = WarrantSearchConditions::Range;

TEST(WarrantSearchConditions, ChoicesAndRangesSetTheRecord) {
    WarrantSearchConditions c;
    EXPECT_EQ(c.warrantsAnlyOpt(), WarrantsAnlyOpt{});
    EXPECT_EQ(c.issue(), "");
    // The record holds one less than the position chosen: 5 is stored as 4, and the call/put and
    // moneyness choices below follow the same rule.
    c.setTimeRelayPosition(5);  // "9到12个月"
    EXPECT_EQ(c.warrantsAnlyOpt().nTimeRelay, 4);
    c.setTimeRelayPosition(6);
    EXPECT_EQ(c.warrantsAnlyOpt().nTimeRelay, 5);
    c.setCallPutPosition(3);
    EXPECT_EQ(c.warrantsAnlyOpt().flagCallPut, 2);
    c.setMoneynessPosition(2);
    EXPECT_EQ(c.warrantsAnlyOpt().nMoneyness, 1);
    // "All" and an empty text both become "所有"; the issuer is empty just as long as none has been
    // set, as checked above.
    c.setIssue("All");
    EXPECT_EQ(c.issue(), "所有");
    c.setIssue("");
    EXPECT_EQ(c.issue(), "所有");

    // The flag picks the end of the range: false sets the lower bound, fYJ1, and true the upper,
    // fYJ2.
    EXPECT_TRUE(c.setBound(Range::Premium, false, "5"));
    EXPECT_TRUE(c.setBound(Range::Premium, true, "20"));
    EXPECT_EQ(c.warrantsAnlyOpt().fYJ1, 5.0f);
    EXPECT_EQ(c.warrantsAnlyOpt().fYJ2, 20.0f);
    // An empty field leaves the bound; text that is no number is refused and leaves it too.
    EXPECT_TRUE(c.setBound(Range::Premium, false, ""));
    EXPECT_EQ(c.warrantsAnlyOpt().fYJ1, 5.0f);
    // Stricter than strtof, which would accept "1e5", " 5", "nan", "inf" and "0x10" and read the
    // front of "5,5" as 5.
    for (const char* text : {"abc", "1e5", "5,5", "--1", "1.2.3", ".", "-", " 5", "nan", "inf", "0x10"}) {
        EXPECT_FALSE(c.setBound(Range::Delta, true, text)) << text;
    }
    EXPECT_EQ(c.warrantsAnlyOpt().fDelta2, WarrantsAnlyOpt::kNoUpperBound);
    EXPECT_TRUE(c.setBound(Range::Strike, false, "-12.5"));
    EXPECT_EQ(c.warrantsAnlyOpt().fXsj1, -12.5f);

    const auto request = c.requestWithStockCode("EHSI");
    EXPECT_EQ(request->itemCode(), "EHSI");
    EXPECT_EQ(request->issue(), "所有");
    EXPECT_EQ(request->warrantsAnlyOpt(), c.warrantsAnlyOpt());
    c.InitWAOpt();
    EXPECT_EQ(c.warrantsAnlyOpt(), WarrantsAnlyOpt{});
}

TEST(WarrantSearchConditions, NumbersReadTheSameInEveryLocale) {
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* locale : {"C", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        if (!std::setlocale(LC_NUMERIC, locale)) {
            continue;  // not installed here
        }
        // German and French write a decimal comma, so parsing that followed the locale would stop
        // at the point and lose the .5.
        EXPECT_EQ(WarrantSearchConditions::parseNumber("24.5"), 24.5f) << locale;
        EXPECT_FALSE(WarrantSearchConditions::parseNumber("24,5")) << locale;
    }
    // The locale belongs to the whole process, so tests that run later would inherit the last one
    // set here.
    std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(WarrantSearchConditions, IssuersFromTheWarrantsShortNames) {
    const std::map<std::string, std::string> names = {
        {"15001", "恒指瑞银一购A"}, {"15002", "恒指法兴二购B"}, {"15003", "恒指瑞银三购C"}, {"15004", "恒指"},
        {"15005", "恒指AB沽"},      {"15006", "汇丰东亚购A"},   {"15007", "汇丰摩通购B"},
    };
    // 15999 is linked below but has no name, so it adds no issuer.
    const auto nameOf = [&names](const std::string& code) -> std::optional<std::string> {
        const auto found = names.find(code);
        return found == names.end() ? std::nullopt : std::optional(found->second);
    };
    // The issuer is the two characters after the underlying's two: "恒指瑞银一购A" gives 瑞银. Results
    // keep the order of the links, and 摩通 of 15007 is absent because 15006 before it already gave
    // 东亚.
    const std::vector<CorrStock> links = {{"HSI", {"15001", "15002", "15003", "15004", "15005", "15999"}},
                                          {"00005", {"15006", "15007"}}};
    // Short names and Latin issuers add nothing, a repeated one is added once, and the walk stops at 东亚.
    EXPECT_EQ(WarrantSearchConditions::issuersOf(links, nameOf),
              (std::vector<std::string>{"瑞银", "法兴", "东亚"}));
    EXPECT_TRUE(WarrantSearchConditions::issuersOf({}, nameOf).empty());
}

TEST(WarrantSearchConditions, UnderlyingDescriptions) {
    // The market letter is dropped and two spaces part code and name. A missing half leaves the
    // other alone, without spaces; with both missing there is no description.
    EXPECT_EQ(VQWarrantSearchModel("EHSI", "恒生指数").description(), "HSI  恒生指数");
    EXPECT_EQ(VQWarrantSearchModel("EHSI", std::nullopt).description(), "HSI");
    EXPECT_EQ(VQWarrantSearchModel(std::nullopt, "恒生指数").description(), "恒生指数");
    EXPECT_FALSE(VQWarrantSearchModel(std::nullopt, std::nullopt).description());
}

TEST(WarrantSearchConditions, CbbcSearchKeepsItsKindAndFillsItsOwnRanges) {
    WarrantSearchConditions c('N');
    EXPECT_EQ(c.warrantsAnlyOpt().cWarrantType, 'N');
    ASSERT_TRUE(c.setBound(WarrantSearchConditions::Range::CallPrice, false, "19000"));
    ASSERT_TRUE(c.setBound(WarrantSearchConditions::Range::CallPriceSpread, true, "5.5"));
    ASSERT_TRUE(c.setBound(WarrantSearchConditions::Range::Gearing, false, "10"));
    const WarrantsAnlyOpt& o = c.warrantsAnlyOpt();
    // Each range has its own pair of fields: the call price goes to fShj1 and fShj2, its spread to
    // fShjc1 and fShjc2, gearing to fGgbl1 and fGgbl2. Setting one end leaves the other open.
    EXPECT_EQ(o.fShj1, 19000.0f);
    EXPECT_EQ(o.fShj2, WarrantsAnlyOpt::kNoUpperBound);
    EXPECT_EQ(o.fShjc2, 5.5f);
    EXPECT_EQ(o.fGgbl1, 10.0f);
    // The five warrant ranges stay open.
    EXPECT_EQ(o.fYsbf1, WarrantsAnlyOpt::kNoLowerBound);
    EXPECT_EQ(o.fXsj2, WarrantsAnlyOpt::kNoUpperBound);
    // A reset keeps the kind searched.
    c.InitWAOpt();
    EXPECT_EQ(c.warrantsAnlyOpt().cWarrantType, 'N');
    // The 19000 set above is gone, so the reset clears the bounds while the kind stays.
    EXPECT_EQ(c.warrantsAnlyOpt().fShj1, WarrantsAnlyOpt::kNoLowerBound);
    EXPECT_EQ(WarrantSearchConditions().warrantsAnlyOpt().cWarrantType, 'W');
}

}  // namespace
}  // namespace kq
