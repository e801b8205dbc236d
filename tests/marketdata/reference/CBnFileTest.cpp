/*
 * Checks the broker names that CBnFile loads from two files, HKSTOCK.BN2 with the numbered ranges
 * and regular names and HKBN3.CSV with the grey-market names. One load fills the tables, and the
 * lookups then go from number to name, from name to numbers, between Chinese and English, and from
 * initials or part of a name to a broker. The two sources are independent: the regular names can
 * fail, be reloaded or be cleaned while the grey-market ones stay.
 */
#include "marketdata/reference/CBnFile.h"

#include "BrokerFixtures.h"
#include "ReferenceTestEnvironment.h"
#include "foundation/FileManager.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

using Codes = std::vector<std::string>;

class CBnFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_bin = FileManager::binPath();
        test::ReferenceTestEnvironment::writeFile(m_bin / "HKSTOCK.BN2", test::brokerNumbers().bytes());
        // The row that starts with abc has no number and is filed under 0, where a later test
        // finds 零号. The last row has too few fields to hold a name.
        test::ReferenceTestEnvironment::writeFile(
            m_bin / "HKBN3.CSV",
            test::ReferenceTestEnvironment::encoded("12,x,y,灰市大摩\r\nabc,x,y,零號\r\n40,short\r\n",
                                                    TextEncoding::Big5HKSCS));
        // Without a queue the initials are ready when load() returns, so the tests can search by
        // them at once. The last test sets a real queue instead.
        m_file.setJianPinQueue(nullptr);
    }

    // False does not mean that nothing was loaded: when the names of the broker file don't fit,
    // its ranges and the grey-market names are still there.
    bool load() { return m_file.initBrkNameWithPaths(m_bin / "HKSTOCK.BN2", m_bin / "HKBN3.CSV"); }

    test::ReferenceTestEnvironment m_environment;
    std::filesystem::path m_bin;
    CBnFile m_file;
};

TEST_F(CBnFileTest, ListsEveryNumberOfEveryRangeWithItsNames) {
    ASSERT_TRUE(load());
    const auto tables = m_file.tables();
    const Codes expectedStart = {"0001", "0002", "0003", "0012", "9990"};
    EXPECT_TRUE(std::equal(expectedStart.begin(), expectedStart.end(), tables->m_cArrayCode.begin()));
    // One term for each range in file order: 9990 to 10005 gives 16 numbers, and 30 to 31 counts 2
    // although it has no name. The range from 50 to 45 ends before it starts and adds nothing.
    EXPECT_EQ(tables->m_cArrayCode.size(), 3u + 1 + 16 + 2 + 1 + 2);
    EXPECT_EQ(tables->m_CodeNameMap.at("0002").name, "高盛亚洲证券");
    EXPECT_EQ(tables->m_CodeNameMap.at("0002").shortName, "高盛");
    // The fixture stores this name with a space on both sides, so the reader trims it. Chinese
    // names are stored in traditional characters and come out simplified here.
    EXPECT_EQ(tables->m_CodeNameMap.at("0002").EnName, "GOLDMAN SACHS");
    // Numbers are padded with zeros to four digits, as in 0002, and longer ones keep all their
    // digits.
    EXPECT_EQ(tables->m_CodeNameMap.at("10005").shortName, "国际");
    // The last number of a range that ends at the largest 16-bit value. A loop counter of that
    // width would wrap round before it passed the end.
    EXPECT_EQ(tables->m_CodeNameMap.count("65535"), 1u);
    // A name index beyond the names: listed, but nameless.
    EXPECT_EQ(std::count(tables->m_cArrayCode.begin(), tables->m_cArrayCode.end(), "0030"), 1);
    EXPECT_EQ(tables->m_CodeNameMap.count("0030"), 0u);
    EXPECT_EQ(tables->m_ArrayNumRange[2].description(), "9990 10005 2");
    EXPECT_EQ(m_file.brokerNoArrayOfBrokerShortName("高盛"), (Codes{"0001", "0002", "0003"}));
    EXPECT_FALSE(m_file.brokerNoArrayOfBrokerShortName(""));
    EXPECT_FALSE(m_file.brokerNoArrayOfBrokerShortName("无名"));
}

TEST_F(CBnFileTest, NamesANumberInTheInterfaceLanguage) {
    ASSERT_TRUE(load());
    EXPECT_EQ(m_file.brokerNameOfCode(12), "大摩");
    EXPECT_FALSE(m_file.brokerNameOfCode(13));
    EXPECT_EQ(m_file.brokerNameOfCode(12, true), "灰市大摩");
    // Broker 1 has a regular name but no grey-market one, and the grey-market lookup does not fall
    // back to the regular name.
    EXPECT_FALSE(m_file.brokerNameOfCode(1, true));
    EXPECT_EQ(m_file.brokerNameOfCode(0, true), "零号");
    test::ReferenceTestEnvironment::setLang(AppSetting::kLangEnglish);
    // No reload took place since the language changed, so the language is chosen at each lookup
    // and not fixed by the load.
    EXPECT_EQ(m_file.brokerNameOfCode(12), "MORGAN STANLEY");
    EXPECT_EQ(m_file.brokerEnNameOfCnName("国际"), std::nullopt);
    EXPECT_EQ(m_file.brokerCnNameOfEnName("INTL"), "国际");
    EXPECT_FALSE(m_file.brokerCnNameOfEnName(std::nullopt));
}

TEST_F(CBnFileTest, ConvertsNamesForATraditionalInterface) {
    test::ReferenceTestEnvironment::setLang(AppSetting::kLangTraditionalChinese);
    ASSERT_TRUE(load());
    EXPECT_EQ(m_file.brokerNameOfCode(40), "高山");
    // The short name is held as 國際 here, yet the simplified text finds it.
    EXPECT_EQ(m_file.brokerEnNameOfCnName("国际"), "INTL");
    // A simplified text finds the traditional short name.
    EXPECT_EQ(m_file.brokerNameOfChinese("国"), "國際");
}

TEST_F(CBnFileTest, SearchesByInitialsThenByChineseText) {
    ASSERT_TRUE(load());
    // 高盛 and 高山 share GS: the later one wins.
    EXPECT_EQ(m_file.brokerNameOfJianPin("gs"), "高山");
    // Initials match in either case, as gs above shows. A text that is nobody's initials is then
    // compared with the names.
    EXPECT_EQ(m_file.brokerNameOfJianPin("DM"), "大摩");
    // Nobody's initials, but the start of a short name.
    EXPECT_EQ(m_file.brokerNameOfJianPin("高"), "高盛");
    // Typed in traditional characters in a simplified interface.
    EXPECT_EQ(m_file.brokerNameOfChinese("國"), "国际");
    // The second character of 大摩, so the text may stand anywhere in the short name and not just at
    // its start.
    EXPECT_EQ(m_file.brokerNameOfChinese("摩"), "大摩");
    EXPECT_FALSE(m_file.brokerNameOfChinese("无"));
    EXPECT_FALSE(m_file.brokerNameOfChinese(std::nullopt));
    test::ReferenceTestEnvironment::setLang(AppSetting::kLangEnglish);
    EXPECT_EQ(m_file.brokerNameOfJianPin("mor"), "MORGAN STANLEY");
    EXPECT_FALSE(m_file.brokerNameOfJianPin("xyz"));
}

TEST_F(CBnFileTest, AnswersTheEnglishNameOfAShortNameFoundInsideIt) {
    test::ReferenceTestEnvironment::setLang(AppSetting::kLangEnglish);
    ASSERT_TRUE(load());
    EXPECT_EQ(m_file.brokerNameOfChinese("盛"), "GOLDMAN SACHS");
}

TEST_F(CBnFileTest, AHeaderAnnouncingMoreNamesThanTheFileHoldsNamesNoNumber) {
    auto writer = test::brokerNumbers();
    // The fixture has four names at 58 bytes each, 232 in all. Five need 290, so the English
    // section still fits (5 × 30 = 150) but the Chinese names after it, which end at 250, do not.
    // The ranges come before the names and are read in full.
    writer.nameCount = 5;
    test::ReferenceTestEnvironment::writeFile(m_bin / "HKSTOCK.BN2", writer.bytes());
    EXPECT_FALSE(load());
    EXPECT_EQ(m_file.tables()->m_ArrayNumRange.size(), writer.ranges.size());
    EXPECT_TRUE(m_file.tables()->m_CodeNameMap.empty());
    EXPECT_FALSE(m_file.brokerNameOfCode(1));
    // The grey-market names load all the same.
    EXPECT_EQ(m_file.brokerNameOfCode(12, true), "灰市大摩");
}

TEST_F(CBnFileTest, StoresUndecodableNamesAsNull) {
    auto writer = test::brokerNumbers();
    writer.names[0].shortName = {0xFF, 0xFF, 0xFF};
    // C0 80 is an overlong form, which UTF-8 does not allow. The word null takes the place of the
    // name, so the names after it keep the index that the ranges refer to.
    writer.names[0].english = {0xC0, 0x80};
    test::ReferenceTestEnvironment::writeFile(m_bin / "HKSTOCK.BN2", writer.bytes());
    ASSERT_TRUE(load());
    EXPECT_EQ(m_file.tables()->m_ArrayCNShortName[0], "null");
    EXPECT_EQ(m_file.tables()->m_ArrayEName[0], "null");
}

TEST_F(CBnFileTest, ReloadsOnlyWhenTheBrokerFileChanges) {
    ASSERT_TRUE(load());
    auto writer = test::brokerNumbers();
    writer.ranges = {{7, 7, 1}};
    // The new file is on disk before either notice is sent. Broker 1 keeping its name after the
    // A_H.ini notice therefore shows that the file name in the notice decides whether to reload.
    test::ReferenceTestEnvironment::writeFile(m_bin / "HKSTOCK.BN2", writer.bytes());
    NotificationCenter::defaultCenter().post(std::string(kNotificationFileHasChanged), nullptr,
                                             nlohmann::json{{"fileName", "A_H.ini"}});
    EXPECT_EQ(m_file.brokerNameOfCode(1), "高盛");
    NotificationCenter::defaultCenter().post(std::string(kNotificationFileHasChanged), nullptr,
                                             nlohmann::json{{"fileName", "HKSTOCK.BN2"}});
    // A reload replaces the ranges and does not merge them: 1 is gone and 7 has taken the name at
    // index 1.
    EXPECT_FALSE(m_file.brokerNameOfCode(1));
    EXPECT_EQ(m_file.brokerNameOfCode(7), "大摩");
    m_file.clean();
    EXPECT_FALSE(m_file.brokerNameOfCode(7));
    EXPECT_EQ(m_file.brokerNameOfCode(12, true), "灰市大摩");
}

TEST_F(CBnFileTest, BuildsTheInitialsOnABackgroundQueue) {
    const auto queue = DispatchQueue::serial("jianpin");
    // Replaces the null queue from SetUp and has to come before load(), which starts the build.
    m_file.setJianPinQueue(queue);
    ASSERT_TRUE(load());
    // A task queued after the build runs once it is done.
    queue->sync([] {});
    EXPECT_EQ(m_file.jianPinShortNameMap()->at("DM"), "大摩");
    EXPECT_EQ(m_file.brokerNameOfJianPin("DM"), "大摩");
}

}  // namespace
}  // namespace kq
