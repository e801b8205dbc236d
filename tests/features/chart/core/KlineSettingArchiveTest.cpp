/*
 * Decodes KlineSetting objects from keyed archives and checks the fields that come out. One test
 * reads a stored fixture and sends the result through an encode and a second decode. The other
 * builds small archives in memory, each with a few chosen keys, to pin what decoding puts in place
 * of missing or outdated values.
 */
#include "foundation/KlineSetting.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kq {
namespace {

TEST(KlineSettingArchiveTest, ReadsTheScriptsArchiveAndWritesItBack) {
    const auto path = kq::test::sourceFile(__FILE__).parent_path() / "fixtures" / "klineSetting.archive";
    const auto setting = KeyedUnarchiver::unarchiveObjectWithFile<KlineSetting>(path);
    // ASSERT stops the test here, since the lines below dereference the result.
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->selectTab(), 2);
    EXPECT_EQ(setting->klineTag(), 1003);
    EXPECT_EQ(setting->fuquanType(), 1);
    EXPECT_TRUE(setting->symmetricFigure());
    EXPECT_EQ(setting->klineJSZBType(), 5);
    EXPECT_EQ(setting->klineZBType(), 1);
    EXPECT_EQ(setting->fsJSZBType(), 2);
    EXPECT_EQ(setting->fsZBType(), 0);
    EXPECT_EQ(setting->lztuType(), KlineSetting::kAllSolid);
    EXPECT_TRUE(setting->mutipJSZB());
    EXPECT_EQ(setting->strFSZBType(), "YES");

    const Bytes again = KeyedArchiver::archivedDataWithRootObject(*setting);
    const auto back = KeyedUnarchiver::unarchiveObjectWithData<KlineSetting>(again);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->klineTag(), 1003);
    // Zero comes back only if the strFSZBType marker was written too: the cases below show that
    // decoding without it gives 1000.
    EXPECT_EQ(back->fsZBType(), 0);
    EXPECT_EQ(back->lztuType(), KlineSetting::kAllSolid);
}

TEST(KlineSettingArchiveTest, DecodingMendsOldArchives) {
    struct Case {
        const char* name;
        // Writes the archive's keys; a key it doesn't write is absent when decoding.
        std::function<void(KeyedArchiver&)> keys;
        int64_t fsZBType;
        int64_t tickJSZBType;
        int64_t tickZBType;
    };
    const std::vector<Case> cases = {
        {"empty", [](KeyedArchiver&) {}, 1000, 1, 1000},
        {"no marker", [](KeyedArchiver& c) { c.encodeInt64(2, "fsZBType"); }, 1000, 1, 1000},
        {"marker kept",
         [](KeyedArchiver& c) {
             c.encodeInt64(2, "fsZBType");
             c.encodeString("YES", "strFSZBType");
         },
         2, 1, 1000},
        {"no tick choice",
         [](KeyedArchiver& c) {
             c.encodeInt64(0, "tickJSZBType");
             c.encodeInt64(3, "tickZBType");
             c.encodeString("YES", "strFSZBType");
         },
         0, 1, 1000},
    };
    for (const auto& c : cases) {
        // Stands in for KlineSetting while encoding: it gives that class name but writes only the
        // case's keys, so the real class decodes an archive its own encoder need not produce.
        struct Raw : KeyedCoding {
            std::function<void(KeyedArchiver&)> keys;
            std::string classNameForCoder() const override { return "KlineSetting"; }
            void encodeWithCoder(KeyedArchiver& coder) const override { keys(coder); }
            bool initWithCoder(const KeyedUnarchiver&) override { return true; }
        } raw;
        raw.keys = c.keys;
        const auto setting = KeyedUnarchiver::unarchiveObjectWithData<KlineSetting>(
            KeyedArchiver::archivedDataWithRootObject(raw));
        ASSERT_TRUE(setting) << c.name;
        EXPECT_EQ(setting->fsZBType(), c.fsZBType) << c.name;
        EXPECT_EQ(setting->tickJSZBType(), c.tickJSZBType) << c.name;
        EXPECT_EQ(setting->tickZBType(), c.tickZBType) << c.name;
        // No case writes these keys, so the values are what decoding gives when they are absent.
        EXPECT_EQ(setting->klineJSZBType(), 1) << c.name;
        EXPECT_EQ(setting->fsJSZBType(), 1) << c.name;
        // The marker reads "YES" even where the archive had none.
        EXPECT_EQ(setting->strFSZBType(), "YES") << c.name;
        EXPECT_EQ(setting->klineZBType(), 0) << c.name;
    }
}

}  // namespace
}  // namespace kq
