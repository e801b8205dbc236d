/*
 * Checks how the broker directory is parsed, keyed, ordered, searched and stored on disk, and how
 * it is refreshed over HTTP. The record tests build records straight from JSON, while the fixture
 * tests give a reader a temporary directory holding a working copy, a cache folder and a bundled
 * resource file. Several readers opened on that directory in one test share state only through its
 * files, which is how the persistence checks work. The last fixture adds a running local market
 * and points the HTTP client and host settings at it, undoing both afterwards. The stored
 * directory version lives in the shared user defaults, so it is cleared before and after each
 * fixture test.
 */
#include <gtest/gtest.h>

#include "features/tradelogin/core/KQBrokerCerefListReader.h"
#include "foundation/AppUser.h"
#include "foundation/KQAppConfig.h"
#include "http/RequestBrokeragesList.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/BrokerDirectoryDesk.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"
#include "platform/NestingLimit.h"
#include "platform/UserDefaults.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using Record = KQBrokerCerefListRecordModel;

// Keeps the order of the records, so comparing the result checks sorting as well as content. A
// record without a number shows as "-" instead of being skipped, which keeps the lengths equal.
std::vector<std::string> cerefs(const KQBrokerCerefListReader::Records& records) {
    std::vector<std::string> numbers;
    for (const auto& record : records) {
        numbers.push_back(record->ceref.value_or("-"));
    }
    return numbers;
}

TEST(KQBrokerCerefRecordTest, SortKeyAndIndexLetterFromPinyinOrName) {
    struct Case {
        nlohmann::json dic;
        std::string sortID;
        std::string letter;
    };
    // A pinyin key loses its spaces, brackets, "~" and "+", and its first letter keeps its case. A
    // key made from the name gets "~" after the first character and an upper-cased index letter:
    // "delta" gives "d~elta" and "D". Anything that does not start with a Latin letter goes under
    // "#". In the row with "~+ " the pinyin strips to nothing, yet the name "X" is not used
    // instead: a pinyin that is present wins even then.
    const std::vector<Case> cases = {
        {{{"NamePinYin", "ab cd(ef)"}}, "abcdef", "a"},
        {{{"Name", "Delta Sec"}}, "D~elta Sec", "D"},
        {{{"Name", "delta"}}, "d~elta", "D"},
        {{{"Name", "9 Capital"}}, "9~ Capital", "#"},
        {{{"Name", "(Alpha)"}}, "(~Alpha)", "#"},
        {{{"Name", "中信"}}, "中~信", "#"},
        {{{"NamePinYin", "9hao"}}, "9hao", "#"},
        {{{"NamePinYin", "（zhong）xin"}}, "zhongxin", "z"},
        {{{"NamePinYin", "~+ "}, {"Name", "X"}}, "", "#"},
        {nlohmann::json::object(), "", "#"},
    };
    for (const auto& c : cases) {
        const Record record(c.dic);
        EXPECT_EQ(record.sortID, c.sortID) << c.dic.dump();
        EXPECT_EQ(record.NameStartLetterNew, c.letter) << c.dic.dump();
    }
}

TEST(KQBrokerCerefRecordTest, FullPinyinFromTheSimplifiedNameElseTheFiles) {
    // With a simplified name present the full pinyin is derived and the file's "kept" is
    // overruled; the brackets drop out of the result. Without one, the file's value stands. The
    // index letter is computed in either case, so the file's "Q" gives way to "X" from the name.
    const Record derived({{"Name_CHS", "中国(香港)"}, {"namePinYin_Full", "kept"}, {"sortID", "zzz"}});
    EXPECT_EQ(derived.namePinYin_Full, "zhongguoxianggang");
    const Record kept({{"namePinYin_Full", "kept"}, {"Name", "X"}, {"NameStartLetterNew", "Q"}});
    EXPECT_EQ(kept.namePinYin_Full, "kept");
    EXPECT_EQ(kept.NameStartLetterNew, "X");
    // Null is absent, not empty; unknown keys are ignored; Ratype may come as text.
    const Record nulls({{"Name", nullptr}, {"Ratype", "7"}, {"Other", 1}});
    EXPECT_FALSE(nulls.Name.has_value());
    EXPECT_EQ(nulls.Ratype, 7);
    // A number no 32-bit field holds is no type: the field keeps its absent value.
    for (const nlohmann::json& ratype :
         {nlohmann::json(1e10), nlohmann::json(-1e10), nlohmann::json(33914900065006561424.0),
          nlohmann::json(4294967296u)}) {
        // Converting an out-of-range double to an int is undefined in C++, and an integer cast
        // could wrap: 10000000000 modulo 2^32 is 1410065408, which would look like a real type.
        // Hence the expected 0 for both signs, for a value beyond 64 bits and for exactly 2^32.
        EXPECT_EQ(Record(nlohmann::json{{"Ratype", ratype}}).Ratype, 0) << ratype.dump();
    }
}

TEST(KQBrokerCerefRecordTest, AListNestedPastTheBoundIsNoList) {
    // Builds balanced brackets, for example "[[[]]]" for depth 3, so the text is valid JSON at
    // every depth and only the nesting can be the reason for a refusal. The two checks sit on
    // either side of the bound: kMaxJsonDepth itself is still accepted.
    const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_FALSE(KQBrokerCerefListReader::recordsFromText(nested(NestingLimit::kMaxJsonDepth + 1)));
    EXPECT_TRUE(KQBrokerCerefListReader::recordsFromText(nested(NestingLimit::kMaxJsonDepth)));
}

TEST(KQBrokerCerefRecordTest, SortsByCharacterCode) {
    // The keys are "a~lpha", "Zeta", "Azzz" and "A~BC". Upper-case letters have lower codes than
    // lower-case ones, so "Z" (90) comes before "a" (97). "~" (126) is above every letter, so a
    // broker known only by name follows those with pinyin under the same first character.
    auto records = *KQBrokerCerefListReader::recordsFromText(
        R"([{"ceref":"1","Name":"alpha"},{"ceref":"2","NamePinYin":"Zeta"},{"ceref":"3","NamePinYin":"Azzz"},
            {"ceref":"4","Name":"ABC"}])");
    // "Zeta" before "a~lpha"; "A~BC" after "Azzz".
    EXPECT_EQ(cerefs(records), (std::vector<std::string>{"3", "4", "2", "1"}));
}

TEST(KQBrokerCerefRecordTest, SearchOrderIsByFieldThenSortKeyAndOnce) {
    // Each record matches "abc" through a different field, and the match ignores case: "ABC001" is
    // found by its number. Sorted by key alone, "abcholdings" would come first and "beta" second,
    // so the expected result, with "ABC001" last, shows that the field group outranks the sort
    // key.
    const auto records = *KQBrokerCerefListReader::recordsFromText(
        R"([{"ceref":"ABC001","Name":"Beta","NamePinYin":"beta"},
            {"ceref":"XYZ002","Name":"Gamma","NameLetter":"ABC"},
            {"ceref":"QQQ003","Name":"abc Holdings","NamePinYin":"abcholdings"}])");
    // Name group first (QQQ003 also matches by pinyin: listed once), then NameLetter, then ceref.
    EXPECT_EQ(cerefs(KQBrokerCerefListReader::search(records, "abc")),
              (std::vector<std::string>{"QQQ003", "XYZ002", "ABC001"}));
    EXPECT_TRUE(KQBrokerCerefListReader::search(records, "nothing").empty());
}

class KQBrokerCerefListReaderTest : public ::testing::Test {
protected:
    // The version key is removed because a value left by an earlier test would make the next
    // refresh look up to date. Only the resource file is written here; a test that wants a working
    // copy writes it itself, and until then the reader has just "RES001" to fall back on.
    void SetUp() override {
        AppUser::resetForTesting();
        std::filesystem::create_directories(m_dir / "bin");
        std::filesystem::create_directories(m_dir / "Cache");
        writeFile(m_dir / "resource.json", R"([{"ceref":"RES001","Name":"Resource Sec"}])");
        UserDefaults::standardUserDefaults().removeObjectForKey(KQBrokerCerefListReader::kVersionKey);
    }
    void TearDown() override {
        UserDefaults::standardUserDefaults().removeObjectForKey(KQBrokerCerefListReader::kVersionKey);
        AppUser::resetForTesting();
    }
    KQBrokerCerefListReader::Paths paths() const {
        return {m_dir / "bin", m_dir / "Cache", m_dir / "resource.json"};
    }
    std::filesystem::path working() const { return m_dir / "bin" / "centerCode.json"; }

    // Belongs to one test and outlives every reader made in it, so what one reader saves is there
    // for the next one to load.
    TempDir m_dir;
};

TEST_F(KQBrokerCerefListReaderTest, WorkingCopyOrResourceAndConfiguredSupport) {
    KQBrokerCerefListReader reader(paths());
    EXPECT_FALSE(reader.cerefList());
    ASSERT_TRUE(reader.readFile());
    EXPECT_EQ(cerefs(*reader.cerefList()), std::vector<std::string>{"RES001"});
    // No configuration read yet: nothing is supported.
    EXPECT_TRUE(reader.supportCerefList()->empty());
    EXPECT_FALSE(reader.supportBrokerWithCeref("RES001"));

    auto config = KQAppConfig::create();
    config->setSupportBroker({"KQL001"});
    AppUser::defaultUser().setAppConfig(config);
    // Once the working copy exists it is preferred to the resource. The two numbers differ only in
    // case to separate the lookups: the support check compares exactly, so "kql001" is
    // unsupported. modelOfCeref ignores case and accepts part of a number, returning the first
    // match in sort order. Pinyin "a" precedes "bendi", so even asking for "KQL001" yields
    // "kql001".
    writeFile(working(), R"([{"ceref":"KQL001","NamePinYin":"bendi"},{"ceref":"kql001","NamePinYin":"a"}])");
    ASSERT_TRUE(reader.readFile());
    EXPECT_EQ(cerefs(*reader.cerefList()), (std::vector<std::string>{"kql001", "KQL001"}));
    EXPECT_EQ(cerefs(*reader.supportCerefList()), std::vector<std::string>{"KQL001"});
    EXPECT_TRUE(reader.supportBrokerWithCeref("KQL001"));
    EXPECT_FALSE(reader.supportBrokerWithCeref("kql001"));
    EXPECT_EQ(reader.modelOfCeref("l001")->ceref, "kql001");
    EXPECT_EQ(reader.modelOfCeref("KQL001")->ceref, "kql001");
    EXPECT_FALSE(reader.modelOfCeref("ZZZ"));
}

// The English name of a broker is read from the directory's file at the first name asked for, where no broker
// list has read it in the run.
TEST_F(KQBrokerCerefListReaderTest, AnEnglishNameReadsTheDirectoryWhereNoListDid) {
    writeFile(working(), R"([{"ceref":"KQL001","Name":"Local Demo Broker"}])");
    KQBrokerCerefListReader reader(paths());
    ASSERT_FALSE(reader.cerefList());
    EXPECT_EQ(reader.englishName("KQL001"), "Local Demo Broker");
    ASSERT_TRUE(reader.cerefList());
    EXPECT_FALSE(reader.englishName("ZZZ"));
}

// A damaged directory file never empties the directory in use.
TEST_F(KQBrokerCerefListReaderTest, HostileWorkingCopyKeepsThePreviousDirectory) {
    KQBrokerCerefListReader reader(paths());
    writeFile(working(), R"([{"ceref":"GOOD01","Name":"Good"}])");
    ASSERT_TRUE(reader.readFile());
    const auto before = reader.cerefList();
    // The samples are broken JSON, an object where an array is needed, an empty file, a bare JSON
    // string, and a file one byte over the size limit.
    const std::vector<std::string> hostile = {"{not json", R"({"ceref":"X"})", "", "\"text\"",
                                              std::string(KQBrokerCerefListReader::kMaxFileBytes + 1, ' ')};
    for (const auto& text : hostile) {
        writeFile(working(), text);
        // Without the resource copy there is nothing to fall back to, so readFile has to report
        // failure and leave the list as it was. With the file in place the read would succeed and
        // replace the list, as the end of the test shows.
        std::filesystem::remove(m_dir / "resource.json");
        EXPECT_FALSE(reader.readFile()) << text.substr(0, 20);
        EXPECT_EQ(reader.cerefList(), before);
    }
    // With a good resource copy the damaged working copy gives way to it.
    writeFile(m_dir / "resource.json", R"([{"ceref":"RES001","Name":"Resource Sec"}])");
    ASSERT_TRUE(reader.readFile());
    EXPECT_EQ(cerefs(*reader.cerefList()), std::vector<std::string>{"RES001"});
}

// Word readings (重庆), a character without a reading, Latin beside Han, separators: the kept pinyin is what
// deriving it gives, in a later read too.
TEST_F(KQBrokerCerefListReaderTest, NamesPinyinKeptAcrossReadsAsDerived) {
    const std::vector<std::string> names = {"重庆证券", "中国(香港)", "abc中国", "㐀证券", "平安 银行 2"};
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < names.size(); ++i) {
        list.push_back({{"ceref", "C" + std::to_string(i)}, {"Name_CHS", names[i]}});
    }
    writeFile(working(), list.dump());
    const auto cache = m_dir / "Cache" / std::string(KQBrokerPinyinCache::kFileName);
    // The first pass finds no cache file and has to create one; the second uses a new reader, so
    // its pinyin can come from that file. Both are compared with a direct derivation, which
    // catches a cache that stores or returns something else.
    for (int read = 0; read < 2; ++read) {
        KQBrokerCerefListReader reader(paths());
        ASSERT_TRUE(reader.readFile());
        ASSERT_EQ(reader.cerefList()->size(), names.size());
        for (const auto& record : *reader.cerefList()) {
            EXPECT_EQ(record->namePinYin_Full, Record::fullPinyinOf(*record->Name_CHS)) << *record->Name_CHS;
        }
        EXPECT_TRUE(std::filesystem::exists(cache)) << read;
    }
}

TEST_F(KQBrokerCerefListReaderTest, PinyinCacheDerivesOnlyUnseenNames) {
    const auto file = m_dir / "Cache" / std::string(KQBrokerPinyinCache::kFileName);
    // Opens a new cache on each call, so knowledge passes from one call to the next only through
    // the saved file. The result is the number of names the file did not already hold, and saving
    // keeps only the names asked for in that call.
    const auto derivedFor = [&](const std::vector<std::string>& names) {
        KQBrokerPinyinCache cache(file);
        for (const auto& name : names) {
            EXPECT_EQ(cache.fullPinyin(name), Record::fullPinyinOf(name)) << name;
        }
        EXPECT_TRUE(cache.save());
        return cache.derivedCount();
    };
    EXPECT_EQ(derivedFor({"重庆证券", "中信证券"}), 2u);
    EXPECT_EQ(derivedFor({"重庆证券", "中信证券"}), 0u);
    // A new list: its new name is derived, and the vanished one leaves the file.
    EXPECT_EQ(derivedFor({"重庆证券", "国泰君安"}), 1u);
    // This name was derived in the first call, but the third call did not ask for it, so its save
    // dropped it. Having to derive it again proves that the file does not keep growing with names
    // that left the list.
    EXPECT_EQ(derivedFor({"中信证券"}), 1u);
    // A file that is no cache of ours is read as none and written over.
    for (const std::string& damaged : {std::string("garbage"), std::string()}) {
        writeFile(file, damaged);
        EXPECT_EQ(derivedFor({"中信证券"}), 1u);
        EXPECT_EQ(derivedFor({"中信证券"}), 0u);
    }
}

TEST_F(KQBrokerCerefListReaderTest, HistoryKeepsOnePerCeNumberInNameOrder) {
    const auto history = m_dir / "Cache" / "CerefHistoryCache.dat";
    {
        KQBrokerCerefListReader reader(paths());
        const auto b = Record::initWithDic({{"ceref", "B"}, {"NamePinYin", "b"}});
        reader.saveToHistory(b);
        // A second record with the same number does not replace the first. Had "z" won, B would
        // sort after C; the expected order A, B, C and the key "b" read back later both show that
        // the earlier record stayed.
        reader.saveToHistory(Record::initWithDic({{"ceref", "B"}, {"NamePinYin", "z"}}));
        reader.saveToHistory(Record::initWithDic({{"ceref", "C"}, {"NamePinYin", "c"}}));
        reader.saveToHistory(Record::initWithDic({{"ceref", "A"}, {"NamePinYin", "a"}}));
        EXPECT_EQ(cerefs(reader.historyRecords()), (std::vector<std::string>{"A", "B", "C"}));
        // Indices -1 and 3 lie just outside the valid range 0 to 2. They must neither remove
        // anything nor write the file, which the unchanged modification time shows. Index 0 then
        // removes A, and the next reader sees that on disk.
        const auto written = std::filesystem::last_write_time(history);
        reader.removeHistoryAtIndex(-1);
        reader.removeHistoryAtIndex(3);
        EXPECT_EQ(reader.historyRecords().size(), 3u);
        EXPECT_EQ(std::filesystem::last_write_time(history), written);
        reader.removeHistoryAtIndex(0);
    }
    KQBrokerCerefListReader again(paths());
    EXPECT_EQ(cerefs(again.historyRecords()), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(again.historyRecords().front()->sortID, "b");

    // A history file that cannot be read counts as empty.
    writeFile(history, "not an archive");
    KQBrokerCerefListReader damaged(paths());
    EXPECT_TRUE(damaged.historyRecords().empty());
}

TEST_F(KQBrokerCerefListReaderTest, EmptyQueryNeverCallsBack) {
    KQBrokerCerefListReader reader(paths());
    ASSERT_TRUE(reader.readFile());
    int calls = 0;
    // Both callbacks raise the same counter, so the final count of 1 belongs to the second search.
    // The wait alone would not prove it, since it stops at the first call; the queued work is
    // finished before counting to let a late callback show itself.
    reader.searchWithString("", [&](KQBrokerCerefListReader::Records) { ++calls; });
    KQBrokerCerefListReader::Records found;
    reader.searchWithString("resource", [&](KQBrokerCerefListReader::Records records) {
        ++calls;
        found = std::move(records);
    });
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return calls > 0; }, 30s));
    // The search the second one replaced ends on the pool and is handed over by then.
    EXPECT_TRUE(test::finishQueuedWork());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cerefs(found), std::vector<std::string>{"RES001"});
}

// The directory and the brokerage list as the local market's API serves them.
class BrokerDirectoryLocalApiTest : public KQBrokerCerefListReaderTest {
protected:
    void SetUp() override {
        KQBrokerCerefListReaderTest::SetUp();
        std::string error;
        auto settings = localmarket::LocalMarketSettings::fromCommandLine(
            {"--data-dir", (m_dir / "localmarket").string()}, &error);
        ASSERT_TRUE(settings) << error;
        m_market = std::make_unique<localmarket::LocalMarket>(std::move(*settings));
        ASSERT_TRUE(m_market->start(&error)) << error;
        m_previousCa = HttpClient::caFile();
        HttpClient::setCaFile(m_market->caCertFile().string());
        ResponseServersDomain::Hosts hosts;
        const std::string base = m_market->apiBaseUrl();
        hosts.mainApiTestHost = base.substr(base.find("://") + 3);
        ResponseServersDomain::setHosts(hosts);
        ResponseServersDomain::setTestEnvironment(true);
    }
    void TearDown() override {
        ResponseServersDomain::setHosts({});
        ResponseServersDomain::setTestEnvironment(false);
        HttpClient::setCaFile(m_previousCa);
        // The test framework runs TearDown even when SetUp stopped at a failed assertion, so the
        // market may not have been made.
        if (m_market) {
            m_market->stop();
        }
        KQBrokerCerefListReaderTest::TearDown();
    }
    // Turns the main queue until the completion arrives, because the download finishes
    // asynchronously. A failed assertion here leaves only this helper, not the test that called
    // it.
    void refresh(KQBrokerCerefListReader& reader) {
        bool done = false;
        reader.downloadFileWithCompletion([&] { done = true; });
        ASSERT_TRUE(MainQueue::shared().runUntil([&] { return done; }, 30s));
    }

    // Keeps its data inside m_dir. Members of a derived class are destroyed before those of its
    // base, so the market is gone before the temporary directory is removed.
    std::unique_ptr<localmarket::LocalMarket> m_market;
    std::string m_previousCa;
};

TEST_F(BrokerDirectoryLocalApiTest, DownloadsOnlyWhenThePublishedVersionChanges) {
    KQBrokerCerefListReader reader(paths());
    // No version is stored yet, so this refresh downloads the file and records the desk's version.
    // The second refresh finds the same version and leaves the deleted working copy missing.
    refresh(reader);
    ASSERT_TRUE(std::filesystem::exists(working()));
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey(KQBrokerCerefListReader::kVersionKey),
              std::string(localmarket::BrokerDirectoryDesk::kVersion));
    ASSERT_TRUE(reader.readFile());
    EXPECT_GT(reader.cerefList()->size(), 50u);
    ASSERT_TRUE(reader.modelOfCeref("KQL001"));
    // The local broker as the token broker has its own row.
    ASSERT_TRUE(reader.modelOfCeref("KQT007"));

    // Same version: no download even with the working copy gone; the resource copy serves.
    std::filesystem::remove(working());
    refresh(reader);
    EXPECT_FALSE(std::filesystem::exists(working()));
    ASSERT_TRUE(reader.readFile());
    EXPECT_EQ(cerefs(*reader.cerefList()), std::vector<std::string>{"RES001"});
}

TEST_F(BrokerDirectoryLocalApiTest, BrokerageListPage) {
    const RequestBrokeragesList request(2, "E", "1", "50");
    const auto reply = ResponseBrokeragesList::send(request);
    ASSERT_EQ(reply->result(), 1) << reply->msg();
    ASSERT_TRUE(reply->m_list);
    EXPECT_EQ(reply->m_list->size(), 50u);
    // The count covers the whole list, not the rows in this reply: 50 rows arrive, and two pages
    // of 50 mean a total between 51 and 100.
    EXPECT_GT(reply->m_count, 50);
    EXPECT_EQ(reply->m_pageCount, 2);
    EXPECT_EQ(reply->m_list->front()->m_bo, "KQLM");
    EXPECT_EQ(reply->m_list->front()->m_ceref, "KQL001");
}

}  // namespace
}  // namespace kq::test
