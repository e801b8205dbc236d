#pragma once

#include "fixturewriters/FixtureBytes.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kq::fixtures {

// The Hong Kong group file ("hkstock.igp"): 128-byte header, 448-byte offset table, 256-byte items from
// offset 576, 60-byte fundamentals, then the link records of the fundamentals with style 4.
class GroupFileWriter {
public:
    struct Item {
        std::string code;          // without market letter, space-padded to 8 bytes
        FixtureData englishName;   // UTF-8, 30 bytes
        FixtureData chineseName;   // Big5-HKSCS, 30 bytes
        uint8_t securityType = 1;  // 2 = warrant
        std::vector<std::pair<uint16_t, uint16_t>> sessions;
        std::string spreadTableCode;
        std::string pinYin;
        uint16_t keepLongData = 0;
        int32_t listingDate = 0;
        uint8_t securitySubType1 = 0;  // a warrant's direction: 1 call or bull, 2 put or bear
    };
    struct Fundamental {
        std::string currency = "HKD";
        int32_t lotSize = 0;
        uint16_t style = 0;         // bit 4: a link follows
        uint8_t basketWarrant = 0;  // bit 0
        std::string corrStockCode;
        float subscripUnit = 0;
        float earnPerShare = 0;  // a warrant's strike
        int32_t expiryDate = 0;  // a warrant's, yyyymmdd
    };
    struct Link {
        std::string code;                  // head code
        std::vector<std::string> entries;  // 8-byte, space-padded entries
        bool basket = false;               // 16-byte entries: code then f32 sub-unit
        std::vector<float> subUnits;
    };

    std::vector<Item> items;
    std::vector<Fundamental> funds;
    std::vector<Link> links;
    // Bytes written after the last record, so that the strictly-before-the-end rule takes it.
    size_t trailer = 1;

    FixtureData bytes() const;
};

}  // namespace kq::fixtures
