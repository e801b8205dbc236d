/*
 * Pins the account summary's package text and renewal hint, and the rules a phone number, a verify
 * code and a new password must meet. The package tests build packages, hand them to a
 * BottomStateBarNetWorkModel and read the text or the hint back. The form tests call static
 * PhoneBindRules functions with tables of inputs. No test body here sends a request.
 */
#include "features/account/core/BottomStateBarNetWorkModel.h"
#include "features/account/core/PhoneBindRules.h"

#include "foundation/VEZServicePackage.h"

#include "HttpTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

class AccountSummaryTest : public test::HttpTestEnvironment {};

// The expiry date is a number whose decimal digits read year, month, day: 20270131 prints as
// 2027-01-31. The days left are set separately, so they need not agree with the date.
std::shared_ptr<VEZServicePackage> package(int32_t id, int64_t days, int64_t date = 20270131) {
    auto p = std::make_shared<VEZServicePackage>();
    p->setPackID(id);
    p->setDays(days);
    p->setExpireDate(date);
    return p;
}

TEST_F(AccountSummaryTest, PackageTextListsNamedPackagesEachOnItsLine) {
    BottomStateBarNetWorkModel model;
    model.setBMP(true);
    EXPECT_EQ(model.strPackage(1), "您还没有购买相关服务。");
    model.setBMP(false);
    EXPECT_EQ(model.strPackage(1), "");

    model.setBMP(true);
    // Package 30500 has no service name and is left out, so of these two one line remains, the one
    // for 30000 with 45 days.
    model.setPackages({package(30500, 10), package(30000, 45)});
    const std::string name = package(30000, 45)->serviceName();
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(package(30500, 1)->serviceName().empty());
    EXPECT_EQ(model.strPackage(1), name + "，2027-01-31到期（剩余45天）\n");
    model.setPackages({package(30700, 45)});
    EXPECT_EQ(model.strPackage(3),
              package(30700, 45)->serviceName() + ", expiry date: 01/31/2027 (45 days left)\n");
    EXPECT_FALSE(model.showXu());
}

TEST_F(AccountSummaryTest, RenewalHintAtThirtyDaysOrFewer) {
    // One package at 30 days or fewer is enough: {90, 31, 12} gives the hint because of 12, while
    // 31 alone does not. Zero and negative counts hint too; an empty list does not.
    const struct {
        std::vector<int64_t> days;
        bool showXu;
    } cases[] = {{{}, false}, {{31}, false}, {{30}, true}, {{-2}, true}, {{0}, true}, {{90, 31, 12}, true}};
    for (const auto& c : cases) {
        BottomStateBarNetWorkModel model;
        AppUser::ServicePackages packages;
        for (const int64_t d : c.days)
            packages.push_back(package(30000, d));
        model.setPackages(packages);
        EXPECT_EQ(model.showXu(), c.showXu) << c.days.size();
    }
    // Twenty packages with no name among them still rebuild to twenty lines.
    BottomStateBarNetWorkModel many;
    AppUser::ServicePackages packages;
    for (int i = 0; i < 20; ++i)
        packages.push_back(package(i % 2 ? 30000 : 30700, 100 + i));
    many.setPackages(packages);
    const std::string text = many.strPackage(1);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 20);
}

TEST_F(AccountSummaryTest, PhoneNumberFitsItsAreaCodeAndWaitsForTheCountdown) {
    // Areas 0 and -1 take the eleven-digit number; area 1 takes eight digits, but not the number
    // starting with 4. A running countdown refuses even a number that fits.
    const struct {
        const char* text;
        int64_t area;
        bool counting;
        bool valid;
    } cases[] = {
        {"13912345678", 0, false, true},  {"13912345678", -1, false, true},
        {"13912345678", 1, false, false}, {"91234567", 1, false, true},
        {"91234567", 0, false, false},    {"41234567", 1, false, false},
        {"13912345678", 0, true, false},  {"", 0, false, false},
        {"1391234567x", 0, false, false}, {"139123456789", 0, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PhoneBindRules::isValidPhoneNumber(c.text, c.area, c.counting), c.valid)
            << c.text << " " << c.area << " " << c.counting;
    }
    EXPECT_TRUE(PhoneBindRules::isValidVerifyCode("x"));
    EXPECT_FALSE(PhoneBindRules::isValidVerifyCode(""));
}

TEST_F(AccountSummaryTest, PasswordChecksInOrderAndExactly) {
    const struct {
        const char* password;
        const char* confirm;
        const char* problem;
    } cases[] = {
        {"", "", "新密码不能为空"},           {"", "a", "新密码不能为空"},
        {"a", "", "确认密码不能为空"},        {"abc12345", "abc12345 ", "两次输入密码不一致"},
        {"Abc", "abc", "两次输入密码不一致"}, {"a", "a", ""},
    };
    // No problem comes back as nullopt, which value_or turns into the empty text of the last row.
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(PhoneBindRules::passwordProblem(c.password, c.confirm).value_or("")), c.problem)
            << c.password << "|" << c.confirm;
    }
    EXPECT_EQ(PhoneBindRules::alreadyBoundQuestion("A", "u1", "B", "C"), "A’u1‘B’u1‘C");
}

}  // namespace
}  // namespace kq
