/*
 * Builds the server's side of a market-data log-in from the settings held in the script. install()
 * hands the peer one responder per request type; each responder takes the received frame, checks
 * it where a password is involved, and returns a frame made by the reply builders. No state is
 * kept between requests, so the order in which a client asks does not matter.
 */
#include "peers/MarketDataLoginScript.h"

#include "peers/FrameBuilder.h"
#include "platform/Crypto.h"

#include <algorithm>

namespace kq::peers {
namespace {

constexpr int32_t kWrongPassword = -4;

// Reads a fixed-width text field up to its first zero byte. A name that fills all 20 bytes has no
// zero and is returned whole; a record too short to hold the field gives an empty string.
std::string fieldText(const Bytes& wire, size_t offset, size_t width) {
    if (wire.size() < offset + width) return {};
    const auto begin = wire.begin() + static_cast<std::ptrdiff_t>(offset);
    const auto end = std::find(begin, begin + static_cast<std::ptrdiff_t>(width), uint8_t{0});
    return std::string(begin, end);
}

}  // namespace

Bytes MarketDataLoginScript::loginReply(int32_t state) {
    return FrameBuilder(10002).i32(state).build();
}

Bytes MarketDataLoginScript::serviceReply(int32_t state) {
    return FrameBuilder(11083).i32(0).i32(state).build();
}

Bytes MarketDataLoginScript::verifyReply() const {
    FrameBuilder builder(30066);
    builder.i32(0).fixedText("passport", 48).i32(1).fixedText(uapID, 20).i32(verifyState);
    builder.i16(static_cast<int16_t>(packages.size()));
    for (const auto& package : packages)
        builder.i32(package.packID).i32(package.expireDate).i32(package.days);
    return builder.build();
}

Bytes MarketDataLoginScript::accountReply(int16_t type) const {
    const bool extended = type == 30097;
    // The number of slots is fixed by the type, not by the packages: with 2 packages a 30010 still
    // carries 5 slots, the last 3 all zero, while the count before them says 2.
    const size_t slots = extended ? 10 : 5;
    FrameBuilder builder(type);
    builder.i32(0).fixedText("passport", 30).u8(1).u8(0).i16(static_cast<int16_t>(packages.size()));
    for (size_t i = 0; i < slots; ++i) {
        const Package package = i < packages.size() ? packages[i] : Package{};
        builder.i32(package.packID).i32(package.expireDate).i32(package.days);
        if (extended) builder.u8(static_cast<uint8_t>(package.chinaLimited));
    }
    return builder.build();
}

Bytes MarketDataLoginScript::clickInfoReply(const Bytes& nameField) const {
    FrameBuilder builder(32002);
    builder.i32(0).bytes(nameField).u8('1').u8('1').i32(clickCount);
    if (clickTotal) builder.i32(*clickTotal);
    return builder.build();
}

int32_t MarketDataLoginScript::stateForRecordA(const Bytes& wire) const {
    // The exact size also keeps the fixed offsets below in range: the hash ends at byte 96.
    if (wire.size() != 96) return kWrongPassword;
    const auto known = passwords.find(fieldText(wire, 24, 20));
    if (known == passwords.end()) return kWrongPassword;
    const std::string salted = known->second + salt;
    const std::string expected = Crypto::md5Hex(asBytes(salted));
    const std::string sent(wire.begin() + 64, wire.begin() + 96);
    return sent == expected ? loginState : kWrongPassword;
}

void MarketDataLoginScript::install(MarketDataPeer& peer) const {
    // The responders hold a copy, so this object may be changed or destroyed afterwards without
    // effect on the peer. To apply changed settings, call install() again.
    const MarketDataLoginScript script = *this;
    for (const int16_t type : {int16_t{11017}, int16_t{11051}, int16_t{11052}}) {
        peer.respond(type, [script](const MarketDataPeer::Frame& frame) {
            return std::vector<Bytes>{loginReply(script.stateForRecordA(frame.wire))};
        });
    }
    peer.respond(11082, [script](const MarketDataPeer::Frame&) {
        return std::vector<Bytes>{serviceReply(script.serviceState)};
    });
    peer.respond(30065,
                 [script](const MarketDataPeer::Frame&) { return std::vector<Bytes>{script.verifyReply()}; });
    peer.respond(32006, [script](const MarketDataPeer::Frame&) {
        return std::vector<Bytes>{loginReply(script.clickLoginState)};
    });
    peer.respond(32001, [script](const MarketDataPeer::Frame& frame) {
        // The name follows the 6-byte head and 4 more bytes, hence 10 to 29. A shorter request is
        // answered with a name of 20 zero bytes.
        Bytes name(20, 0);
        if (frame.wire.size() >= 30)
            std::copy(frame.wire.begin() + 10, frame.wire.begin() + 30, name.begin());
        return std::vector<Bytes>{script.clickInfoReply(name)};
    });
    peer.respond(30009, [script](const MarketDataPeer::Frame&) {
        return std::vector<Bytes>{script.accountReply(30010)};
    });
    peer.respond(30060, [script](const MarketDataPeer::Frame&) {
        return std::vector<Bytes>{script.accountReply(30061)};
    });
    peer.respond(30096, [script](const MarketDataPeer::Frame&) {
        return std::vector<Bytes>{script.accountReply(30097)};
    });
}

}  // namespace kq::peers
