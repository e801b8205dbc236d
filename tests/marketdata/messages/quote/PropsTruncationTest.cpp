// Every prefix of every fixture of the item-properties, after-hours, night-trading, warrant-search and
// index-data replies, and of the extended domain blocks, through every one of these parsers. Built with
// the sanitizers as well: a read past the end stops the binary.

#include "marketdata/messages/quote/RESPONSEIndexDataExt.h"
#include "marketdata/messages/quote/TK_DomainExt.h"
#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Response.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Response.h"
#include "marketdata/messages/quote/VEZ_SnapshotAfterHourTradeInfoResponse.h"
#include "marketdata/messages/quote/VEZ_WarrantSearch_Response.h"

#include "fixtures/PropsFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::fromHex;
using test::props::join;

// A parser of this family: true when it gave an object. Whatever it gives must fit in `frame`.
using Parser = std::function<bool(ByteView frame)>;

// A refused frame returns before the size check, so the check judges only what the parser
// accepted. A breach is recorded without ending the function, and the result is still true.
bool parseProps(ByteView frame) {
    const auto reply = VEZ_ITEM_PROPS_Response::objectWithData(frame);
    if (!reply) {
        return false;
    }
    // Every key and value took at least one byte of the block after offset 27.
    EXPECT_LE(reply->propsID().size() + reply->propsName().size() + reply->propsVal().size(), frame.size());
    return true;
}

bool parseAfterHours(ByteView frame) {
    const auto reply = VEZ_SnapshotAfterHourTradeInfoResponse::objectWithData(frame);
    if (!reply) {
        return false;
    }
    // A lower bound from the six bytes of length and type and 40 for each record: two records need
    // at least 86 bytes. It leaves out the four count bytes that the hand-made replies below
    // carry.
    EXPECT_LE(6 + 40 * reply->snapShots().size(), frame.size());
    for (const auto& snapShot : reply->snapShots()) {
        EXPECT_LE(snapShot->stockCode().size(), 11u);
    }
    return true;
}

bool parseNightTrade(ByteView frame) {
    return VEZ_NightTrade_Status_Response::objectWithData(frame) != nullptr;
}

bool parseWarrants(ByteView frame) {
    const auto reply = VEZ_WarrantSearch_Response::objectWithData(frame);
    if (!reply) {
        return false;
    }
    // 117 bytes come before the codes: 6 of length and type, 107 more, then a 4-byte count, as the
    // hand-made frames below lay them out. One code makes 126.
    EXPECT_LE(117 + 9 * reply->itemCodes().size(), frame.size());
    EXPECT_LE(reply->stockCode().size(), 8u);
    for (const std::string& code : reply->itemCodes()) {
        EXPECT_LE(code.size(), 8u);
    }
    return true;
}

bool parseIndex(ByteView frame) {
    const auto reply = RESPONSEIndexDataExt::objectWithData(frame);
    if (!reply) {
        return false;
    }
    EXPECT_LE(reply->itemCode().size(), 11u);
    return true;
}

bool unpackDomain(ByteView block) {
    TK_DomainExt domain;
    return domain.dePackage(block);
}

// A frame with the parser that must accept it whole and refuse each shorter prefix. A frame that
// still parses with its last byte cut off does not belong here.
struct Fixture {
    std::string name;
    Bytes frame;
    Parser own;
};

std::vector<Fixture> fixtures() {
    return {
        {"props", test::props::propsReply(), parseProps},
        {"props named", test::props::propsNamedReply(), parseProps},
        {"after-hours reply", test::props::afterHoursReply(), parseAfterHours},
        {"after-hours empty", test::props::afterHoursEmptyReply(), parseAfterHours},
        {"after-hours push", test::props::afterHoursPush(), parseAfterHours},
        {"night trade", test::props::nightTradeReply(), parseNightTrade},
        {"warrants", test::props::warrantReply(), parseWarrants},
        {"warrants full fields", test::props::warrantFullFieldsReply(), parseWarrants},
        {"warrants empty", test::props::warrantEmptyReply(), parseWarrants},
        {"index", test::props::indexReply(), parseIndex},
        {"index full code", test::props::indexFullCodeReply(), parseIndex},
        {"domain request", test::props::domainTwoRequest(), unpackDomain},
        {"domain full", test::props::domainTwoFull(), unpackDomain},
        {"domain names", test::props::domainNamesFull(), unpackDomain},
    };
}

// A new parser has to be added here as well as to the fixtures, or it never meets the frames meant
// for the others.
std::vector<Parser> allParsers() {
    return {parseProps, parseAfterHours, parseNightTrade, parseWarrants, parseIndex, unpackDomain};
}

TEST(PropsTruncation, EveryPrefixGivesNothingUntilTheWholeFrame) {
    for (const Fixture& fixture : fixtures()) {
        const ByteView whole(fixture.frame);
        // Starts at the empty frame and stops one byte short of the whole, which is tried after
        // the loop.
        for (size_t length = 0; length < whole.size(); ++length) {
            // Held in a buffer of exactly that size, so that a read past it is a sanitizer finding.
            const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_FALSE(fixture.own(prefix)) << fixture.name << " cut to " << length;
            for (const Parser& parser : allParsers()) {
                // The result is dropped because a foreign parser may take or refuse these bytes;
                // the checks inside the parse functions still count.
                parser(prefix);
            }
        }
        // Without this, a parser that refuses everything would pass the loop above.
        EXPECT_TRUE(fixture.own(fixture.frame)) << fixture.name;
    }
}

TEST(PropsTruncation, DamagedBytesStayInsideTheFrame) {
    for (const Fixture& fixture : fixtures()) {
        for (size_t at = 0; at < fixture.frame.size(); ++at) {
            // In the top byte of a little-endian signed 32-bit count, 0x7f gives a huge positive
            // number, while 0x80 and 0xff give negative ones.
            for (const uint8_t value : {uint8_t{0x00}, uint8_t{0x7f}, uint8_t{0x80}, uint8_t{0xff}}) {
                Bytes damaged = fixture.frame;
                damaged[at] = value;
                for (const Parser& parser : allParsers()) {
                    parser(damaged);
                }
            }
        }
    }
}

TEST(PropsTruncation, CountsBeyondTheFrame) {
    // Numbers are little-endian. The second case declares 0x40000000 records: times 40 that is 10
    // * 2^32, or 0 in 32 bits, so a 32-bit product would seem to fit. In the fourth, 0x20000000 *
    // 9 = 0x120000000 also needs more than 32 bits. The domain cases hold 0x7ffffffe, which leaves
    // int32 once 2 is added. The props case puts a size of 16 into a 14-byte block.
    const std::vector<std::pair<Parser, Bytes>> cases = {
        {parseAfterHours, fromHex("0a 00 00 00  6f 27  ff ff ff 7f")},
        {parseAfterHours,
         join({fromHex("32 00 00 00  6f 27  00 00 00 40"), test::props::afterHoursRecord1()})},
        {parseWarrants, join({fromHex("75 00 00 00  58 46"), Bytes(107, 0), fromHex("ff ff ff 7f")})},
        {parseWarrants,
         join({fromHex("7e 00 00 00  58 46"), Bytes(107, 0), fromHex("00 00 00 20"), Bytes(9, 0x45)})},
        {unpackDomain, fromHex("0b 00 00 00  00  01  fe ff ff 7f  00")},
        {unpackDomain, fromHex("0c 00 00 00  01  01  fe ff ff 7f  41 00")},
        {parseProps, join({Bytes(27, 0), fromHex("0e 00 00 00  00  01  10 00 00 00  01 00 41 00")})},
    };
    for (const auto& [parser, frame] : cases) {
        // The whole frame must be refused, not cut down to the records that fit.
        EXPECT_FALSE(parser(frame));
    }
}

}  // namespace
}  // namespace kq
