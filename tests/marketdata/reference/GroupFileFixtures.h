/*
 * Builds the three-item group file that the group file tests load whole, altered or cut short.
 * Items and fundamentals correspond by position, while links are matched to fundamentals by order
 * alone. Changing a count, a style or the order here shifts the positions those tests expect.
 */
#pragma once

#include "fixturewriters/GroupFileWriter.h"
#include "platform/TextCodec.h"

namespace kq::test {

// Three items: an underlying whose link lists two warrants and a CBBC, an ordinary warrant, and a basket
// warrant whose link lists its basket.
inline fixtures::GroupFileWriter threeItemGroupFile() {
    using W = fixtures::GroupFileWriter;
    // Chinese names are stored as Big5-HKSCS and English ones as UTF-8. value() makes a name that
    // cannot be encoded fail here, not later as a wrong reading.
    const auto big5 = [](std::string_view text) {
        return TextCodec::encode(text, TextEncoding::Big5HKSCS).value();
    };
    const auto utf8 = [](std::string_view text) {
        return fixtures::FixtureData(text.begin(), text.end());
    };
    W writer;
    writer.items.push_back(W::Item{"00700",
                                   utf8("TENCENT"),
                                   big5("騰訊控股"),
                                   1,
                                   {{17100, 21600}, {23400, 28800}},
                                   "01",
                                   "TXKG",
                                   0,
                                   20040616});
    writer.items.push_back(
        W::Item{"12345", utf8("TENCENT CALL"), big5("騰訊認購"), 2, {}, "03", "TXRG", 1, 0});
    writer.items.push_back(W::Item{"28888", utf8("BASKET"), big5("一籃子"), 2, {}, "03", "YLZ", 0, 0});
    // 1 << 4 sets style bit 4, which claims the next link. The second fundamental lacks it and
    // names its underlying by code instead.
    writer.funds.push_back(W::Fundamental{"HKD", 100, 1 << 4, 0, "", 0, 1.5f});
    writer.funds.push_back(W::Fundamental{"HKD", 1000, 0, 0, "00700", 10.0f, 0});
    writer.funds.push_back(W::Fundamental{"HKD", 500, 1 << 4, 1, "", 0, 0});
    // 99999 belongs to none of the items, so a test can tell that the reader replaces it with
    // 00700.
    writer.links.push_back(W::Link{"99999", {"12345", "67890", "23456"}, false, {}});
    writer.links.push_back(W::Link{"", {"00700", "00005"}, true, {0.5f, 1.0f}});
    return writer;
}

}  // namespace kq::test
