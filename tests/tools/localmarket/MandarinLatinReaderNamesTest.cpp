/*
 * Collects names from the broker directory and a generated security universe, then reads each by
 * character and as a whole and counts the disagreements. One reader takes the entire list, so its
 * running count of whole reads can be judged after the loop.
 */
#include "localmarket/BrokerDirectoryDesk.h"
#include "localmarket/BrokerSettings.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/SecurityUniverse.h"

#include "platform/MandarinLatinReader.h"
#include "platform/Transliterator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq {
namespace {

using localmarket::BrokerDirectoryDesk;
using localmarket::BrokerSettings;
using localmarket::LocalMarketSettings;
using localmarket::SecurityUniverse;

// Every name the local market's brokerage directory and security master serve reads by character exactly
// as the whole-name transliteration reads it.
TEST(MandarinLatinReaderNamesTest, LocalMarketNamesReadAsWhole) {
    std::vector<std::string> names;
    const BrokerSettings broker;
    const BrokerDirectoryDesk directory(broker);
    for (const auto& firm : directory.centerCode(BrokerDirectoryDesk::kFirmCount * 10)) {
        for (const char* key : {"Name", "Name_CHS", "Name_CHT"}) {
            names.push_back(firm.value(key, std::string()));
        }
    }
    const SecurityUniverse universe = SecurityUniverse::generate(LocalMarketSettings::kDefaultSeed);
    for (const auto& security : universe.securities()) {
        names.insert(names.end(), {security.nameHans, security.nameHant, security.nameEn});
    }
    for (const auto& sector : universe.sectors()) {
        names.insert(names.end(), {sector.nameHans, sector.nameEn});
    }
    for (const auto& family : universe.families()) {
        names.push_back(family.nameHans);
        for (const auto& block : family.blocks) {
            names.push_back(block.nameHans);
        }
    }
    // An empty or short list would let the comparison below pass with little or nothing compared.
    ASSERT_GT(names.size(), 1000u);
    MandarinLatinReader reader;
    size_t differ = 0;
    for (const auto& name : names) {
        const std::string whole = Transliterator::mandarinToLatin(name);
        const std::string read = reader.read(name);
        // The counter moves on a mismatch alone, because && stops at equal readings. The 21st
        // mismatch is still counted but no longer printed.
        if (read != whole && ++differ <= 20) {
            ADD_FAILURE() << "\"" << name << "\" read \"" << read << "\", whole \"" << whole << "\"";
        }
    }
    EXPECT_EQ(differ, 0u) << "of " << names.size();
    // Equal readings alone would not show how often the reader fell back on whole reads. With 1001
    // names the limit is 500, so at most 499 may be counted.
    EXPECT_LT(reader.wholeReadCount(), names.size() / 2);
}

}  // namespace
}  // namespace kq
