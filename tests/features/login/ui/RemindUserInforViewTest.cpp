#include "ScreenTest.h"

#include "features/login/ui/RemindUserInforView.h"
#include "foundation/AppUser.h"
#include "foundation/VEZServicePackage.h"

#include <QLabel>

namespace {

using kq::AppUser;
using kq::RemindUserInforView;

struct TextCase {
    bool delayed;
    int32_t type;
    const char* text;  // the string-table key shown (its own text without a translation)
};

class RemindTest : public kq::test::ScreenTest, public ::testing::WithParamInterface<TextCase> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
    }
    void TearDown() override {
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
};

TEST_P(RemindTest, ShowsTheTextOfTheTypeForTheUsersHongKongLevel) {
    if (!GetParam().delayed) {
        AppUser::defaultUser().setServicePackages(
            AppUser::ServicePackages{std::make_shared<kq::VEZServicePackage>(AppUser::kPackHKStandard, 20991231, 30)});
    }
    ASSERT_EQ(AppUser::defaultUser().hkAuthority() == AppUser::kHkAuthorityDelayed, GetParam().delayed);
    RemindUserInforView strip(AppUser::defaultUser());
    if (GetParam().type != 0) {
        strip.setRemindTextValue(GetParam().type);
    }
    EXPECT_EQ(strip.mRemindText()->text(), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Strip, RemindTest,
    ::testing::Values(TextCase{true, 1, "HKDelayInfo"}, TextCase{true, 4, "HKDelayInfo"},
                      TextCase{true, 3, "当前行情暂无美股实时报价权限。如要享受极速串流实时行情，请点"},
                      TextCase{false, 2, "港股行情至少延迟15分钟.如要享受极速串流实时行情，请点"},
                      TextCase{false, 0, "HKBMPInfo"}, TextCase{false, 9, "HKBMPInfo"},
                      TextCase{true, 0, "HKDelayInfo"}));

TEST_F(RemindTest, BuyLinkRunsThePurchaseAction) {
    RemindUserInforView strip(AppUser::defaultUser());
    int bought = 0;
    strip.setBuyAction([&] { ++bought; });
    strip.onBuyLevelButtonClicked();
    EXPECT_EQ(bought, 1);
}

}  // namespace
