#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bytes.h"

namespace kq {

// One packet of the history replies the protocol parser joins (minute bars 11001, day bars 11003, today's
// ticks 11036): a header of the reply's own size (head, code at 6, then the reply's fields), 4 bytes not
// read, the last-packet flag, an int32 count, then the counted part. Reads only; the reply decides what
// to keep. `frame` must outlive the packet.
class JoinedPacket {
public:
    // `headerSize` covers at least the head and the code field.
    JoinedPacket(ByteView frame, size_t headerSize);

    // From the header, zero-filled where the packet is shorter: a packet cut inside its header still
    // answers a type (0 under 6 bytes) and a code.
    int16_t type() const;
    std::optional<std::string> itemCode() const;
    // The header after the code field: the reply's own fields.
    ByteView headerFields() const;

    // Nothing when the packet ends before the flag.
    std::optional<bool> isLast() const;
    // Nothing when the packet ends inside the count.
    std::optional<int32_t> count() const;
    // What follows the count; empty when the packet ends before it.
    ByteView body() const;
    // The `count` records of `recordSize` bytes at the start of the body; nothing when the packet lacks
    // the count or any of the records. A count of 0 or less gives no records.
    std::optional<std::vector<ByteView>> records(size_t recordSize) const;

private:
    size_t flagOffset() const { return m_header.size() + 4; }
    size_t bodyOffset() const { return flagOffset() + 1 + sizeof(int32_t); }

    ByteView m_frame;
    Bytes m_header;
};

}  // namespace kq
