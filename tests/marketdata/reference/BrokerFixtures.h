#pragma once

#include "fixturewriters/Bn2FileWriter.h"
#include "platform/TextCodec.h"

#include <string_view>

namespace kq::test {

// Ranges 1-3, 12, 9990-10005 (past 9999), 30-31 with a name index beyond the names, 40 and 65534-65535, and
// one range that ends before it starts; names of four brokers, two of them sharing initials.
inline fixtures::Bn2FileWriter brokerNumbers() {
    using W = fixtures::Bn2FileWriter;
    const auto big5 = [](std::string_view text) {
        return TextCodec::encode(text, TextEncoding::Big5HKSCS).value();
    };
    const auto utf8 = [](std::string_view text) {
        return fixtures::FixtureData(text.begin(), text.end());
    };
    W writer;
    writer.ranges = {{1, 3, 0},   {12, 12, 1},       {9990, 10005, 2}, {30, 31, 9},
                     {40, 40, 3}, {65534, 65535, 2}, {50, 45, 0}};
    writer.names = {{utf8(" GOLDMAN SACHS "), big5("高盛亞洲證券"), big5("高盛")},
                    {utf8("MORGAN STANLEY"), big5("摩根士丹利亞洲"), big5("大摩")},
                    {utf8("INTL"), big5("國際證券"), big5("國際")},
                    {utf8("GAOSHAN"), big5("高山證券"), big5("高山")}};
    return writer;
}

}  // namespace kq::test
