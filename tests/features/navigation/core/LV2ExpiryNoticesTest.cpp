/*
 * Checks which service packages produce an expiry notice and how the notice reads.
 * noticesForPackages takes the packages together with a map from package key to the expiry date
 * last told, and it updates that map as it produces notices. A package is told when few days are
 * left and its date differs from the stored one, so a second call with the same map gives nothing.
 * The text is built separately from a name, a number of days and a language.
 */
#include "features/navigation/core/LV2ExpiryNotices.h"

#include "ReferenceTestEnvironment.h"
#include "foundation/AppSetting.h"
#include "foundation/VEZServicePackage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

class LV2ExpiryNoticesTest : public ::testing::Test {
protected:
    static std::shared_ptr<VEZServicePackage> package(int32_t id, int64_t expire, int64_t days) {
        return std::make_shared<VEZServicePackage>(id, expire, days);
    }

    test::ReferenceTestEnvironment m_environment;
};

TEST_F(LV2ExpiryNoticesTest, TellsEachExpiryDateOnce) {
    struct Case {
        const char* name;
        AppUser::ServicePackages packages;
        AppUserPreference::LeftDays before;
        bool special;
        std::vector<std::string> keys;
    };
    // Three days or fewer give a notice, zero included, and four do not. The map stores the date
    // and not the days: with 20261220 stored that date stays silent, while a renewal to 20270120
    // is told again. A stored 0 counts as nothing told yet.
    const std::vector<Case> cases = {
        {"3, 0 and 4 days left: the first two",
         {package(30000, 20261220, 3), package(30700, 20261217, 0), package(30000, 20261221, 4)},
         {},
         false,
         {"servicePackage_30000", "servicePackage_30700"}},
        {"already told about this date",
         {package(30000, 20261220, 3)},
         {{"servicePackage_30000", 20261220}},
         false,
         {}},
        {"renewed with a new date",
         {package(30000, 20270120, 2)},
         {{"servicePackage_30000", 20261220}},
         false,
         {"servicePackage_30000"}},
        {"a stored zero does not count",
         {package(30000, 20261220, 1)},
         {{"servicePackage_30000", 0}},
         false,
         {"servicePackage_30000"}},
        {"a package without a name", {package(77, 20261220, 1)}, {}, false, {}},
        {"the store's special account without purchases", {package(30000, 20261220, 1)}, {}, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A working copy, because the call writes the told dates into the map and the case itself
        // is const.
        auto leftDays = c.before;
        const auto notices = LV2ExpiryNotices::noticesForPackages(
            c.packages, leftDays, AppSetting::kLangSimplifiedChinese, c.special);
        std::vector<std::string> keys;
        for (const auto& notice : notices) {
            keys.push_back(notice.key);
            // at() throws when the key is absent, so a notice whose date was not recorded fails
            // the test here.
            EXPECT_EQ(leftDays.at(notice.key) != 0, true);
        }
        EXPECT_EQ(keys, c.keys);
        // A second start with the same dates tells nothing.
        EXPECT_TRUE(LV2ExpiryNotices::noticesForPackages(c.packages, leftDays,
                                                         AppSetting::kLangSimplifiedChinese, c.special)
                        .empty());
    }
}

TEST_F(LV2ExpiryNoticesTest, TextsFollowTheLanguage) {
    AppUserPreference::LeftDays leftDays;
    const auto chinese = LV2ExpiryNotices::noticesForPackages({package(30000, 20261220, 3)}, leftDays,
                                                              AppSetting::kLangSimplifiedChinese, false);
    ASSERT_EQ(chinese.size(), 1u);
    EXPECT_EQ(chinese[0].text, "尊敬的用户，您的港股(标准版)行情权限，剩余3天");
    // The days go in as text and land in the sentence unchanged, so this wording can be checked
    // without a package.
    EXPECT_EQ(LV2ExpiryNotices::noticeText("HK Level 2", "2", AppSetting::kLangEnglish),
              "Dear user, yours HK Level 2 Service has 2 days left");
}

}  // namespace
}  // namespace kq
