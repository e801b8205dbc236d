#pragma once

#include "platform/Bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace kq::test {

// A prefix of a frame in a heap block of exactly its size, so that reading one byte past it is a sanitizer
// finding.
class ExactPrefix {
public:
    ExactPrefix(const std::vector<uint8_t>& frame, size_t size)
        : m_size(size), m_bytes(std::make_unique<uint8_t[]>(size == 0 ? 1 : size)) {
        if (size > 0) {
            std::memcpy(m_bytes.get(), frame.data(), size);
        }
    }
    ByteView view() const { return {m_bytes.get(), m_size}; }

private:
    size_t m_size;
    std::unique_ptr<uint8_t[]> m_bytes;
};

// Parses the bytes and answers whether a reply was made; fails the test when what was made does not fit the
// bytes it came from.
using ReplyParse = std::function<bool(ByteView)>;

// Every prefix of `frame`, the empty one to the whole: `own` makes its reply from the whole frame and from no
// prefix shorter than `shortestAccepted`; every parse of `all` reads each prefix without a fault.
inline void sweepEveryPrefix(const std::vector<uint8_t>& frame, const ReplyParse& own,
                             const std::vector<ReplyParse>& all, size_t shortestAccepted) {
    for (size_t size = 0; size <= frame.size(); ++size) {
        SCOPED_TRACE(size);
        const ExactPrefix prefix(frame, size);
        const bool made = own(prefix.view());
        if (size == frame.size()) {
            EXPECT_TRUE(made);
        } else if (size < shortestAccepted) {
            EXPECT_FALSE(made);
        }
        for (const auto& parse : all) {
            parse(prefix.view());
        }
    }
}
inline void sweepEveryPrefix(const std::vector<uint8_t>& frame, const ReplyParse& own,
                             const std::vector<ReplyParse>& all) {
    sweepEveryPrefix(frame, own, all, frame.size());
}

// A count or length field from the wire, overwritten with `bytes` at `offset`, that promises more than the
// frame holds: the parse makes nothing.
struct InflatedCount {
    const char* name;
    const std::vector<uint8_t>* frame;
    size_t offset;
    std::vector<uint8_t> bytes;
    ReplyParse parse;
};

inline void expectInflatedCountsGiveNothing(const std::vector<InflatedCount>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> frame = *c.frame;
        std::memcpy(frame.data() + c.offset, c.bytes.data(), c.bytes.size());
        const ExactPrefix whole(frame, frame.size());
        EXPECT_FALSE(c.parse(whole.view()));
    }
}

}  // namespace kq::test
