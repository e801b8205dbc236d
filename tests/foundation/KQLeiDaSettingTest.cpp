/*
 * Checks the defaults of the radar record, its archive round trip, how it reads incomplete
 * archives, and its storage as part of the user's preferences. The record tests go through
 * readBack, which archives an object and unarchives the bytes as a KQLeiDaSetting. PartialLeiDa
 * feeds that same path with hand-picked keys. The preference tests work on process-wide
 * singletons, so their fixture resets them around each test and keeps the data below a temporary
 * directory.
 */
#include "foundation/KQLeiDaSetting.h"

#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kq {
namespace {

// An archive of the radar record's class holding only the keys the test writes.
class PartialLeiDa : public KeyedCoding {
public:
    explicit PartialLeiDa(std::function<void(KeyedArchiver&)> write) : m_write(std::move(write)) {}
    // Gives the real record's class name, so the unarchiver builds a KQLeiDaSetting from bytes
    // this class wrote.
    std::string classNameForCoder() const override { return "KQLeiDaSetting"; }
    void encodeWithCoder(KeyedArchiver& coder) const override { m_write(coder); }
    // These tests only write through this class, so there is nothing to decode here.
    bool initWithCoder(const KeyedUnarchiver&) override { return true; }

private:
    std::function<void(KeyedArchiver&)> m_write;
};

// The parameter is the KeyedCoding base, so real records and partial ones take the same route.
std::shared_ptr<KQLeiDaSetting> readBack(const KeyedCoding& record) {
    return KeyedUnarchiver::unarchiveObjectWithData<KQLeiDaSetting>(
        KeyedArchiver::archivedDataWithRootObject(record));
}

void expectDefaults(const KQLeiDaSetting& record) {
    EXPECT_TRUE(record.Jiben());
    EXPECT_TRUE(record.Stock());
    EXPECT_TRUE(record.Qihuo());
    EXPECT_FALSE(record.Ziqidong());
    EXPECT_EQ(record.NumberOfBi(), 5);
    EXPECT_EQ(record.filterIndex(), 15);
    EXPECT_TRUE(record.IsHaveSound());
}

TEST(KQLeiDaSettingTest, NewRecordAndEmptyArchiveOfEarlierBuildsHoldDefaults) {
    expectDefaults(KQLeiDaSetting());
    // An archive without a single key yields the full defaults, for example filterIndex 15. Once
    // some key is present the rule changes, and absent keys read as off or zero.
    const auto empty = readBack(PartialLeiDa([](KeyedArchiver&) {}));
    ASSERT_TRUE(empty);
    expectDefaults(*empty);
}

TEST(KQLeiDaSettingTest, ArchivesEveryFieldUnchecked) {
    KQLeiDaSetting record;
    record.setJiben(false);
    record.setStock(false);
    record.setZiqidong(true);
    // Neither -3 nor 9 is clamped or rejected, on setting or on reading back.
    record.setNumberOfBi(-3);
    record.setFilterIndex(9);
    record.setIsHaveSound(false);
    const auto back = readBack(record);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->Jiben());
    EXPECT_FALSE(back->Stock());
    // Qihuo was not touched above, so its default of true has to survive next to the changed
    // flags.
    EXPECT_TRUE(back->Qihuo());
    EXPECT_TRUE(back->Ziqidong());
    EXPECT_EQ(back->NumberOfBi(), -3);
    EXPECT_EQ(back->filterIndex(), 9);
    EXPECT_FALSE(back->IsHaveSound());

    // The largest 16-bit value must come back as 65535, not as -1 through a signed conversion.
    record.setFilterIndex(0xFFFF);
    EXPECT_EQ(readBack(record)->filterIndex(), 0xFFFF);
}

TEST(KQLeiDaSettingTest, MissingKeysReadOffOrZeroAndFilterKeepsLow16Bits) {
    struct Case {
        const char* name;
        std::function<void(KeyedArchiver&)> write;
        std::function<void(const KQLeiDaSetting&)> check;
    };
    // Each archive here holds one key, which is enough to turn the defaults off: with only "Stock"
    // written, filterIndex reads 0 rather than 15 and Qihuo reads false rather than true. In the
    // last row 0x12345 loses its bit above the low sixteen and leaves 0x2345.
    const Case cases[] = {
        {"no filterIndex", [](KeyedArchiver& c) { c.encodeBool(true, "Stock"); },
         [](const KQLeiDaSetting& r) {
             EXPECT_EQ(r.filterIndex(), 0);
             EXPECT_TRUE(r.Stock());
             EXPECT_FALSE(r.Qihuo());
             EXPECT_FALSE(r.Jiben());
         }},
        {"no IsHaveSound", [](KeyedArchiver& c) { c.encodeInt32(5, "NumberOfBi"); },
         [](const KQLeiDaSetting& r) {
             EXPECT_FALSE(r.IsHaveSound());
             EXPECT_EQ(r.NumberOfBi(), 5);
         }},
        {"no NumberOfBi", [](KeyedArchiver& c) { c.encodeBool(true, "IsHaveSound"); },
         [](const KQLeiDaSetting& r) { EXPECT_EQ(r.NumberOfBi(), 0); }},
        {"wide filterIndex", [](KeyedArchiver& c) { c.encodeInt32(0x12345, "filterIndex"); },
         [](const KQLeiDaSetting& r) { EXPECT_EQ(r.filterIndex(), 0x2345); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto back = readBack(PartialLeiDa(c.write));
        ASSERT_TRUE(back);
        c.check(*back);
    }
}

class KQLeiDaSettingPreferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Singletons left by an earlier test are dropped first; the user id is set before a test
        // asks for the preferences.
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        AppUser::defaultUser().setUAPID("77");
    }
    void TearDown() override {
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
    }
    // Declared before the two variables because their initialisers use its path. Members are
    // destroyed in reverse order, so the directory outlasts both, and TearDown runs while all
    // three still exist.
    test::TempDir m_dir;
    test::ScopedVariable m_data{"XDG_DATA_HOME", (m_dir / "data").c_str()};
    test::ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "cache").c_str()};
};

TEST_F(KQLeiDaSettingPreferenceTest, ChangesInPlaceSurviveSaveAndRestart) {
    auto preference = AppUserPreference::defaultPreference();
    ASSERT_TRUE(preference);
    expectDefaults(*preference->leiDaSetting());
    // The record is changed through the pointer and not handed back, so save() has to pick up
    // edits made in place.
    preference->leiDaSetting()->setFilterIndex(9);
    preference->leiDaSetting()->setQihuo(false);
    preference->leiDaSetting()->setNumberOfBi(2);
    ASSERT_TRUE(preference->save());

    // Dropping the instance plays the restart: the next defaultPreference() must get its values
    // from storage. The user is not reset, so the id is still "77".
    AppUserPreference::resetForTesting();
    const auto again = AppUserPreference::defaultPreference()->leiDaSetting();
    EXPECT_EQ(again->filterIndex(), 9);
    EXPECT_FALSE(again->Qihuo());
    EXPECT_TRUE(again->Stock());
    EXPECT_EQ(again->NumberOfBi(), 2);
}

}  // namespace
}  // namespace kq
