#pragma once

#include <string>
#include <string_view>

#include "peers/FrameBuilder.h"
#include "platform/Bytes.h"
#include "platform/Crypto.h"

namespace kq::test {

// Log-in family requests laid out from their byte tables, as the terminal's log-in messages send them.
struct Records {
    // Record A (96 bytes): user type, protocol version, GB 18030 name, MD5 of password + salt.
    static Bytes loginA(int16_t type, std::string_view name, std::string_view password) {
        const std::string digest = Crypto::md5Hex(asBytes(std::string(password) + "39857462"));
        return peers::FrameBuilder(type)
            .fixedText("ClientMac", 10)
            .f64(0.6)
            .fixedText(name, 20)
            .fixedText("", 20)
            .fixedText(digest, 32)
            .build();
    }
    // Record B (256 bytes): the passport id at 42.
    static Bytes serviceLogin(std::string_view uapID) {
        return peers::FrameBuilder(11082)
            .i32(0)
            .i16(1)
            .fixedText("", 30)
            .fixedText(uapID, 64)
            .i16(7)
            .fixedText("ClientMac", 20)
            .fixedText("0.1.0", 20)
            .fixedText("", 108)
            .build();
    }
    // The 206-byte verification: passport type 0, MD5 of the password alone.
    static Bytes verify(std::string_view passport, std::string_view password) {
        return peers::FrameBuilder(30065)
            .i32(7052)
            .fixedText("", 30)
            .i16(0)
            .fixedText(passport, 48)
            .fixedText("536092417", 48)
            .fixedText("VEVAVA_ZED", 20)
            .fixedText(Crypto::md5Hex(asBytes(password)), 48)
            .build();
    }
    static Bytes accountInfo(int16_t type, std::string_view passport) {
        return peers::FrameBuilder(type).i32(0).fixedText(passport, 30).build();
    }
};

}  // namespace kq::test
