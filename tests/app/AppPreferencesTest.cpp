/*
 * Checks that forgetting a remembered login password touches the current user's account alone. Two
 * accounts go into a temporary database, and the call runs first for an unknown user, then for a
 * stored one.
 */
#include "app/AppPreferences.h"
#include "features/login/core/KQAppAccount.h"
#include "foundation/AppUser.h"
#include "support/TestSupport.h"
#include "ui/login/KQBaseLoginViewController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using kq::AppUser;
using kq::KQAppAccount;

TEST(AppPreferencesTest, ChangedPasswordLeavesTheRememberedAccountWithoutIt) {
    kq::test::TempDir dir;
    KQAppAccount store((dir / "AccountInfo.db").string());
    ASSERT_TRUE(store.initDataBase());
    AppUser::resetForTesting();
    // The accounts are saved and queried under this same organisation, so that the lookups below
    // find them.
    const std::string org = kq::KQBaseLoginViewController::orgOfUser();
    ASSERT_TRUE(store.saveAccount("demo", std::string("demo1234"), org, KQAppAccount::kTypePassport));
    ASSERT_TRUE(store.saveAccount("other", std::string("other123"), org, KQAppAccount::kTypePassport));

    // An account that is not remembered changes nothing.
    AppUser::defaultUser().setAccount(std::string("stranger"));
    kq::forgetRememberedLoginPassword(store);
    EXPECT_EQ(store.queryAllAccountForOrg(org, KQAppAccount::kTypePassport)->size(), 2u);

    AppUser::defaultUser().setAccount(std::string("demo"));
    kq::forgetRememberedLoginPassword(store);
    const auto accounts = store.queryAllAccountForOrg(org, KQAppAccount::kTypePassport);
    ASSERT_TRUE(accounts);
    // The account itself stays in the list; losing its password must not remove its row.
    EXPECT_EQ(accounts->size(), 2u);
    const auto password = store.queryPasswordOfAccount("demo", org, KQAppAccount::kTypePassport);
    // Either no password or an empty one counts as forgotten.
    EXPECT_TRUE(!password || password->empty());
    EXPECT_EQ(store.queryPasswordOfAccount("other", org, KQAppAccount::kTypePassport),
              std::optional<std::string>("other123"));
    // The user is shared by the whole process, so "demo" must not carry over into later tests.
    AppUser::resetForTesting();
}

}  // namespace
