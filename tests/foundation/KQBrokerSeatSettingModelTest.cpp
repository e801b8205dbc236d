/*
 * Pins down how a broker seat record compares, prints its seat number, survives archiving and
 * converts its name between Chinese scripts. Archive checks turn a model into bytes, open them
 * with KeyedUnarchiver and pass that coder to initWithCoder along with a language number. That
 * number picks the script the name is read in, while the seat and the type come back as stored.
 */
#include "foundation/KQBrokerSeatSettingModel.h"

#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq {
namespace {

using Model = KQBrokerSeatSettingModel;

TEST(KQBrokerSeatSettingModel, IsIdentifiedBySeatAndTypeNeverByName) {
    struct Case {
        Model a, b;
        bool equal;
    };
    // The last row compares a default-constructed model with seat 0, type 0 and no name, so it
    // also fixes what the defaults are.
    const std::vector<Case> cases = {
        {{18, "高盛", 0}, {18, "摩根", 0}, true},
        {{18, "高盛", 0}, {18, "高盛", 2}, false},
        {{18, std::nullopt, 1}, {19, std::nullopt, 1}, false},
        {{}, {0, std::nullopt, 0}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.isEqual(c.b), c.equal) << c.a.brokerSeatNo() << "/" << c.b.brokerSeatNo();
        EXPECT_EQ(c.a == c.b, c.equal);
    }
}

TEST(KQBrokerSeatSettingModel, SeatTextHasAtLeastFourDigits) {
    // The minus sign counts towards the width of four: -3 gives "-003", not "-0003". Longer
    // numbers such as 12345 are not cut.
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {7, "0007"}, {12, "0012"}, {0, "0000"}, {12345, "12345"}, {-3, "-003"}};
    for (const auto& [seat, text] : cases) {
        EXPECT_EQ(Model(seat, std::nullopt, 0).strAKeyToTrack(), text);
    }
}

TEST(KQBrokerSeatSettingModel, ArchivesItsThreeKeysAndReadsThemBack) {
    const Model stored(8301, "高盛", 2);
    const Bytes data = KeyedArchiver::archivedDataWithRootObject(stored);
    auto coder = KeyedUnarchiver::fromData(data);
    ASSERT_TRUE(coder);
    EXPECT_TRUE(coder->containsKey("brokerName"));
    EXPECT_EQ(coder->decodeInt32("brokerSeatNo"), 8301);
    EXPECT_EQ(coder->decodeInt32("type"), 2);
    Model read;
    ASSERT_TRUE(read.initWithCoder(*coder, 1));
    EXPECT_EQ(read.brokerName(), "高盛");
    EXPECT_EQ(read.brokerSeatNo(), 8301);
    EXPECT_EQ(read.type(), 2);
}

TEST(KQBrokerSeatSettingModel, MissingKeysDecodeAsEmptyNameAndZeros) {
    auto coder = KeyedUnarchiver::fromData(KeyedArchiver::archivedDataWithRootObject(Model()));
    ASSERT_TRUE(coder);
    // Starts from values other than the defaults, so the empty name and the zeros below can only
    // come from decoding.
    Model read(5, "x", 2);
    ASSERT_TRUE(read.initWithCoder(*coder, 1));
    EXPECT_EQ(read.brokerName(), "");
    EXPECT_EQ(read.brokerSeatNo(), 0);
    EXPECT_EQ(read.type(), 0);
}

TEST(KQBrokerSeatSettingModel, NameComesBackInTheScriptOfTheLanguage) {
    struct Case {
        std::string stored;
        uint64_t lang;
        std::string read;
    };
    // Languages 1 and 3 both read the name in simplified characters, and 2 reads it in traditional
    // ones, whichever script was archived.
    const std::vector<Case> cases = {
        {"國際證券", 1, "国际证券"},
        {"國際證券", 3, "国际证券"},
        {"国际证券", 2, "國際證券"},
    };
    for (const auto& c : cases) {
        auto coder =
            KeyedUnarchiver::fromData(KeyedArchiver::archivedDataWithRootObject(Model(1, c.stored, 0)));
        ASSERT_TRUE(coder);
        Model read;
        read.initWithCoder(*coder, c.lang);
        EXPECT_EQ(read.brokerName(), c.read) << c.lang;
    }
}

TEST(KQBrokerSeatSettingModel, OtherScriptNameIsMadeOnceAndNoneInEnglish) {
    Model english(1, "国际证券", 0);
    EXPECT_FALSE(english.prepareBrokerName(3));
    EXPECT_FALSE(english.prepareBrokerName(3));

    Model simplified(1, "国际证券", 0);
    EXPECT_EQ(simplified.prepareBrokerName(1), "國際證券");
    // The new name does not discard the text already made: the next call, even with another
    // language, still returns the conversion of the first name.
    simplified.setBrokerName("高盛");
    EXPECT_EQ(simplified.prepareBrokerName(2), "國際證券");
}

}  // namespace
}  // namespace kq
