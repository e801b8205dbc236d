/*
 * Checks how the trade-mode INI file of an organisation is parsed into a server list and single
 * settings. The demo fixture covers the whole set of fields, while short texts written by readText
 * cover one rule at a time. The reader looks for TradeMode.ini in a folder named after the
 * organisation, below a given folder or the default bin folder. A reader can be used repeatedly,
 * and a failed read must keep what the last good one produced.
 */
#include <gtest/gtest.h>

#include "foundation/FileManager.h"
#include "foundation/KQTradeModeReader.h"
#include "foundation/ServerHost.h"
#include "support/TestSupport.h"

#include <filesystem>

namespace kq {
namespace {

namespace fs = std::filesystem;

// Located from this source file's path, so the working directory of the test run does not matter.
const fs::path kTradeModeFixtures = kq::test::sourceFile(__FILE__).parent_path() / "fixtures/trademode";

class KQTradeModeReaderTest : public testing::Test {
protected:
    // A trade-mode file of our own for organisation "ORG" in the test's folder.
    bool readText(KQTradeModeReader& reader, std::string_view text) {
        // Each call overwrites the same file, so one reader can be given several texts in turn.
        test::writeFile(m_dir / "ORG" / "TradeMode.ini", text);
        return reader.readFileWithOrg("ORG", m_dir.path().string());
    }

    test::TempDir m_dir;
};

TEST_F(KQTradeModeReaderTest, DemoFileInGb18030) {
    KQTradeModeReader reader;
    ASSERT_TRUE(reader.readFileWithOrg("DEM", kTradeModeFixtures.string()));

    // Sites in file order up to the numbering gap; the one with port 70000 is left out, the one without an
    // address still counts.
    const auto& servers = reader.CMS_Servers();
    // An assertion rather than an expectation, because the indexing below needs three entries.
    ASSERT_EQ(servers.size(), 3u);
    EXPECT_EQ(servers[0]->key(), "demo_1");
    EXPECT_EQ(servers[0]->rawServerName(), "演示主站");
    EXPECT_EQ(servers[0]->host(), "127.0.0.1");
    EXPECT_EQ(servers[0]->port(), 7710);
    EXPECT_EQ(servers[1]->key(), "demo_2");              // quotes taken off
    EXPECT_EQ(servers[1]->rawServerName(), "演示备站");  // split at the tab
    EXPECT_EQ(servers[1]->port(), 7711);
    EXPECT_EQ(servers[2]->key(), "demo_4");
    EXPECT_EQ(servers[2]->host(), "");
    EXPECT_EQ(servers[2]->port(), 0);
    EXPECT_TRUE(servers[0]->cht_name().empty() && servers[0]->en_name().empty());

    EXPECT_EQ(reader.PATH(), "帮助/help.html");
    EXPECT_EQ(reader.PATHBIG5(), "幫助/help.html");
    EXPECT_FLOAT_EQ(reader.Version(), 3.5f);
    EXPECT_EQ(reader.Step(), 10);
    EXPECT_EQ(reader.WebName(), "演示证券");
    EXPECT_EQ(reader.PathWeb(), "https://www.demo.test/gb");
    EXPECT_EQ(reader.PathWebBig5(), "https://www.demo.test/big5");
    EXPECT_EQ(reader.Declare(), "https://www.demo.test/declare");
    EXPECT_EQ(reader.DeclareBig5(), "https://www.demo.test/declare_big5");
    EXPECT_EQ(reader.Privacy(), "https://www.demo.test/privacy");
    EXPECT_EQ(reader.PrivacyBig5(), "https://www.demo.test/privacy_big5");
    EXPECT_EQ(reader.CurrMarketName(), "港股");
    EXPECT_EQ(reader.CodeList(), "HKG,USA");
    EXPECT_DOUBLE_EQ(reader.WaitOverTime(), 2.5);
    EXPECT_DOUBLE_EQ(reader.WaitTime(), 0.75);
    EXPECT_EQ(reader.Default(), 2);
    // Flags keep the low byte: 256 is off, 257 on.
    EXPECT_TRUE(reader.EnableMarketTrade());
    EXPECT_FALSE(reader.EnableMarket());
    EXPECT_TRUE(reader.EnableTrade());

    // "[update]" and "status" are the section "Update" and the key "Status".
    EXPECT_EQ(reader.updateVersion(), "2.1.0");
    // A '#' inside a value belongs to the text and does not start a comment.
    EXPECT_EQ(reader.Title(), "重要更新#fu");
    // The backslash and the n stay two separate characters; the reader does not turn them into a
    // line break.
    EXPECT_EQ(reader.Content(), "第一行\\n第二行");
    EXPECT_EQ(reader.status(), 1);
    EXPECT_EQ(reader.updateUrl(), "https://dl.demo.test/kq");
    EXPECT_EQ(reader.times(), 12);
}

TEST_F(KQTradeModeReaderTest, ServerListEndsAtTheFirstMissingOrEmptyKey) {
    // Site 3 is missing in the first row, so site 4 is not reached; an empty or absent key at site
    // 1 ends the list before it starts. A bad port is different: -1 drops site "a" only, and
    // reading goes on to "b", whose 65535 is the highest port allowed. The last two rows show that
    // a leading byte order mark is skipped and that letter case in sections and keys does not
    // matter.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"[CMS_Server_1]\nKey=a\n[CMS_Server_2]\nKey=b\n[CMS_Server_4]\nKey=d\n", {"a", "b"}},
        {"[CMS_Server_1]\nKey=\n[CMS_Server_2]\nKey=b\n", {}},
        {"[CMS_Server_1]\nServerIP=1.2.3.4\n", {}},
        {"[CMS_Server_1]\nKey=a\nServerPort=-1\n[CMS_Server_2]\nKey=b\nServerPort=65535\n", {"b"}},
        {"\xEF\xBB\xBF[CMS_Server_1]\nKey=a\n", {"a"}},
        {"[cms_server_1]\nkey=a\n", {"a"}},
    };
    for (const auto& [text, keys] : cases) {
        SCOPED_TRACE(text);
        KQTradeModeReader reader;
        // Reading succeeds even where the list ends up empty; having no servers is not an error.
        ASSERT_TRUE(readText(reader, text));
        std::vector<std::string> read;
        for (const auto& server : reader.CMS_Servers()) {
            read.push_back(server->key());
        }
        EXPECT_EQ(read, keys);
    }
}

TEST_F(KQTradeModeReaderTest, FailedReadsLeaveTheReaderAsItWas) {
    KQTradeModeReader reader;
    // The good state the failures below are measured against: one server and one plain number.
    ASSERT_TRUE(readText(reader, "[CMS_Server_1]\nKey=a\n[STOCK_MASTER]\ntimes=7\n"));
    const std::pair<const char*, const char*> bad[] = {
        {"section without ]", "[CMS_Server_1\nKey=b\n"},
        {"key before any section", "Key=b\n"},
        {"key line without separator", "[CMS_Server_1]\nKeyb\n"},
    };
    for (const auto& [name, text] : bad) {
        SCOPED_TRACE(name);
        // The third text breaks only after a valid section header, so a parse must finish before
        // its results replace the old ones.
        EXPECT_FALSE(readText(reader, text));
        ASSERT_EQ(reader.CMS_Servers().size(), 1u);
        EXPECT_EQ(reader.CMS_Servers()[0]->key(), "a");
        EXPECT_EQ(reader.times(), 7);
    }
    EXPECT_FALSE(reader.readFileWithOrg("NONE", m_dir.path().string()));
    // The organisation names a folder; a code with a path in it reads nothing.
    test::writeFile(m_dir / "TradeMode.ini", "[CMS_Server_1]\nKey=up\n");
    // From the ORG folder, ".." would lead to the file just written with key "up", so the refusal
    // must come from the code itself and not from a missing file.
    for (const char* org : {"", ".", "..", "ORG/..", "../x"}) {
        SCOPED_TRACE(org);
        EXPECT_FALSE(reader.readFileWithOrg(org, (m_dir / "ORG").string()));
    }
    EXPECT_EQ(reader.CMS_Servers()[0]->key(), "a");
}

TEST_F(KQTradeModeReaderTest, BinFolderIsTheDefault) {
    // Set before binPath() is asked, so the file written below and the reader's default lookup use
    // the same cache setting.
    test::ScopedVariable cache("XDG_CACHE_HOME", (m_dir / "cache").c_str());
    test::writeFile(fs::path(FileManager::binPath()) / "ORG" / "TradeMode.ini", "[CMS_Server_1]\nKey=bin\n");
    KQTradeModeReader reader;
    ASSERT_TRUE(reader.readFileWithOrg("ORG"));
    ASSERT_EQ(reader.CMS_Servers().size(), 1u);
    EXPECT_EQ(reader.CMS_Servers()[0]->key(), "bin");
}

}  // namespace
}  // namespace kq
