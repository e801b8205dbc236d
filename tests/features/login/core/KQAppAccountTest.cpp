#include <gtest/gtest.h>

#include "features/login/core/KQAppAccount.h"
#include "platform/Database.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using kq::KQAppAccount;

class KQAppAccountTest : public ::testing::Test {
protected:
    std::string path() const { return (m_dir / "AccountInfo.db").string(); }
    kq::test::TempDir m_dir;
};

TEST_F(KQAppAccountTest, OneRowPerOrgAccountAndTypeNewestFirst) {
    KQAppAccount store(path());
    ASSERT_TRUE(store.initDataBase());
    ASSERT_TRUE(store.saveAccount("alice", std::string("pw1"), "KTH", 0));
    ASSERT_TRUE(store.saveAccount("bob", std::string("pw2"), "KTH", 0));
    ASSERT_TRUE(store.saveAccount("alice", std::string("pw3"), "KTH", 0));
    ASSERT_TRUE(store.saveAccount("alice", std::string("trade"), "KTH", 1));
    EXPECT_EQ(store.queryAllAccountForOrg("KTH", 0), (std::vector<std::string>{"alice", "bob"}));
    EXPECT_EQ(store.queryPasswordOfAccount("alice", "KTH", 0), std::optional<std::string>("pw3"));
    EXPECT_EQ(store.queryAllAccountForOrg("KTH", 1), (std::vector<std::string>{"alice"}));
    EXPECT_EQ(store.queryAllAccountForOrg("OTHER", 0), (std::vector<std::string>{}));
    EXPECT_EQ(store.queryAllAccountForOrg("", 0), std::nullopt);
    EXPECT_FALSE(store.saveAccount("alice", std::string("x"), "", 0));

    const auto infos = store.queryAllAccountInfoForOrg("KTH", 0);
    ASSERT_TRUE(infos);
    EXPECT_EQ(KQAppAccount::indexOfAccount("bob", *infos, 0), 1);
    EXPECT_EQ(KQAppAccount::indexOfAccount("carol", *infos, 0), KQAppAccount::kNotFound);
    // The stored form is not the password.
    EXPECT_NE(infos->at(0).password, std::optional<std::string>("pw3"));

    ASSERT_TRUE(store.saveAccount("alice", std::nullopt, "KTH", 0));
    EXPECT_EQ(store.queryPasswordOfAccount("alice", "KTH", 0), std::nullopt);
    ASSERT_TRUE(store.deleteAccount("bob", "KTH", 0));
    EXPECT_EQ(store.queryAllAccountForOrg("KTH", 0), (std::vector<std::string>{"alice"}));
}

TEST_F(KQAppAccountTest, BrokerPasswordIsNeverStored) {
    KQAppAccount store(path());
    ASSERT_TRUE(store.saveAccount("123456", std::string("broker-secret"), "ABC", KQAppAccount::kTypeBroker));
    ASSERT_TRUE(store.modifyAccount("123456", std::string("broker-secret"), "ABC", KQAppAccount::kTypeBroker));
    EXPECT_EQ(store.queryPasswordOfAccount("123456", "ABC", KQAppAccount::kTypeBroker), std::nullopt);
    const auto infos = store.queryAllAccountInfoForOrg("ABC", KQAppAccount::kTypeBroker);
    ASSERT_TRUE(infos);
    ASSERT_EQ(infos->size(), 1u);
    EXPECT_EQ(infos->at(0).password, std::nullopt);
}

TEST_F(KQAppAccountTest, DatabaseIsSealedWithTheInstallationKey) {
    {
        KQAppAccount store(path());
        ASSERT_TRUE(store.saveAccount("visible-name", std::string("pw"), "KTH", 0));
    }
    const fs::path keyFile = m_dir / KQAppAccount::kKeyFileName;
    ASSERT_TRUE(fs::exists(keyFile));
    EXPECT_EQ(fs::status(keyFile).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

    std::ifstream in(path(), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content.find("visible-name"), std::string::npos);
    EXPECT_EQ(content.find("SQLite format 3"), std::string::npos);

    // Without the key the file is no database.
    kq::Database plain;
    ASSERT_TRUE(plain.open(path()));
    EXPECT_FALSE(plain.exec("select count(*) from accountInfo"));
    plain.close();
    std::string output;
    if (kq::test::runCommand("command -v sqlcipher", &output) == 0) {
        EXPECT_NE(kq::test::runCommand("sqlcipher '" + path() + "' 'select count(*) from accountInfo;' 2>&1", &output),
                  0);
    }

    // Another key reads nothing; the key setting reaches the data when it is the right one.
    KQAppAccount other(path());
    other.setDatabaseKey("x123456789...");
    EXPECT_EQ(other.queryAllAccountForOrg("KTH", 0), std::nullopt);
    EXPECT_FALSE(other.saveAccount("a", std::nullopt, "KTH", 0));
    KQAppAccount again(path());
    EXPECT_EQ(again.queryAllAccountForOrg("KTH", 0), (std::vector<std::string>{"visible-name"}));
}

// The key is derived at the first opening only: every later use, as the login window's four before it shows,
// takes the open connection. A wrong key still fails at each try and never leaves a connection behind.
TEST_F(KQAppAccountTest, TheKeyIsDerivedOnceWhileTheFileStaysTheSame) {
    KQAppAccount store(path());
    ASSERT_TRUE(store.initDataBase());
    EXPECT_EQ(store.keyDerivations(), 1);
    ASSERT_TRUE(store.saveAccount("alice", std::string("pw"), "KTH", 0));
    EXPECT_EQ(store.queryAllAccountForOrg("KTH", 0), (std::vector<std::string>{"alice"}));
    EXPECT_EQ(store.queryPasswordOfAccount("alice", "KTH", 0), std::optional<std::string>("pw"));
    EXPECT_TRUE(store.initDataBase());
    EXPECT_EQ(store.keyDerivations(), 1);

    KQAppAccount wrong(path());
    wrong.setDatabaseKey("another-key");
    EXPECT_FALSE(wrong.initDataBase());
    EXPECT_EQ(wrong.queryAllAccountForOrg("KTH", 0), std::nullopt);
    EXPECT_EQ(wrong.keyDerivations(), 2);
    // The right key afterwards opens it.
    wrong.setDatabaseKey("");
    EXPECT_EQ(wrong.queryAllAccountForOrg("KTH", 0), (std::vector<std::string>{"alice"}));
    EXPECT_EQ(wrong.keyDerivations(), 3);
    EXPECT_EQ(store.keyDerivations(), 1);
}

TEST_F(KQAppAccountTest, ARemovedOrReplacedFileIsOpenedAfresh) {
    KQAppAccount store(path());
    ASSERT_TRUE(store.saveAccount("alice", std::string("pw"), "KTH", 0));
    fs::remove(path());
    EXPECT_EQ(store.queryAllAccountForOrg("KTH", 0), (std::vector<std::string>{}));
    ASSERT_TRUE(store.saveAccount("bob", std::string("pw"), "KTH", 0));
    EXPECT_EQ(store.queryAllAccountForOrg("KTH", 0), (std::vector<std::string>{"bob"}));

    // A copy put in its place (the same installation's key) is what the store reads from then on.
    const std::string copy = (m_dir / "copy.db").string();
    {
        KQAppAccount elsewhere(copy);
        ASSERT_TRUE(elsewhere.saveAccount("carol", std::string("pw"), "KTH", 0));
    }
    fs::rename(copy, path());
    EXPECT_EQ(store.queryAllAccountForOrg("KTH", 0), (std::vector<std::string>{"carol"}));
    EXPECT_EQ(store.queryPasswordOfAccount("carol", "KTH", 0), std::optional<std::string>("pw"));
}

}  // namespace
