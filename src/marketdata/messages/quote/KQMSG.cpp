/*
 * Reads one variable-length record: a 15-byte head, three counted texts, a counted byte block, a
 * four-byte value and then optional blocks announced by bits of the head's message type. The
 * optional blocks are not stored; they are walked to learn where the record ends, so that the
 * caller can find the next one. The caller's offset moves only after the whole record has been
 * measured.
 */
#include "marketdata/messages/quote/KQMSG.h"

#include "platform/ByteReader.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace kq {
namespace {

// A counted GB 18030 C string: the bytes up to the first zero byte; not valid GB 18030 gives no text.
std::optional<std::string> newsText(ByteView bytes) {
    const auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    const ByteView text = bytes.first(static_cast<size_t>(end - bytes.begin()));
    if (text.empty()) {
        return std::string();
    }
    return TextCodec::decode(text, TextEncoding::GB18030);
}

std::optional<std::string> readShortText(ByteReader& reader) {
    const uint16_t count = reader.readUInt16();
    const ByteView bytes = reader.readView(count);
    // The reader has passed all counted bytes even when the text stops at an earlier zero byte, so
    // the next field is still found.
    return reader.ok() ? newsText(bytes) : std::nullopt;
}

void skipShortText(ByteReader& reader) {
    reader.skip(reader.readUInt16());
}

// A negative count is as malformed as one running past the bytes: either would be a length the server
// never writes, and what follows it cannot be found.
bool skipCounted(ByteReader& reader, size_t itemSize) {
    const int32_t count = reader.readInt32();
    // Dividing what remains, rather than multiplying the count, avoids overflow. With 10 bytes
    // left and 4-byte items, 10 / 4 = 2, so a count of 3 fails.
    if (!reader.ok() || count < 0 || reader.remaining() / itemSize < static_cast<size_t>(count)) {
        return false;
    }
    return reader.skip(static_cast<size_t>(count) * itemSize);
}

// The blocks follow one another in this fixed order: a message type of 0x0005 means the values
// block and then the single text.
bool skipOptionalBlocks(ByteReader& reader, uint16_t msgType) {
    if (msgType & KQMSG::kBlockValues) {
        if (!skipCounted(reader, sizeof(int32_t)) || !reader.skip(1)) {
            return false;
        }
    }
    if (msgType & KQMSG::kBlockTexts) {
        reader.readInt16();
        const int32_t texts = reader.readInt32();
        // Every text is at least its two-byte count.
        if (!reader.ok() || texts < 0 || reader.remaining() / 2 < static_cast<size_t>(texts)) {
            return false;
        }
        for (int32_t i = 0; i < texts && reader.ok(); ++i) {
            skipShortText(reader);
        }
        reader.skip(11);
    }
    if (msgType & KQMSG::kBlockText) {
        skipShortText(reader);
    }
    return reader.ok();
}

}  // namespace

std::shared_ptr<KQMSG> KQMSG::objectWithCMsg(const Head& head) {
    auto record = std::make_shared<KQMSG>();
    record->m_msg = head;
    return record;
}

// The reads take 1 + 4 + 4 + 2 + 2 + 2 = 15 bytes, exactly kHeadSize.
KQMSGHead KQMSG::getMsg() const {
    ByteReader reader{ByteView(m_msg)};
    KQMSGHead head;
    head.m_actType = reader.readUInt8();
    head.m_ID = reader.readInt32();
    head.m_dateIssue = reader.readInt32();
    head.m_timeIssue = reader.readInt16();
    head.m_userRank = reader.readInt16();
    head.m_msgType = reader.readUInt16();
    return head;
}

std::shared_ptr<KQMSG> KQMSG::objectWithData(ByteView data, size_t* offset, Outcome* outcome) {
    Outcome ignored;
    Outcome& result = outcome ? *outcome : ignored;
    // Set first, so that every early return below reports Malformed.
    result = Outcome::Malformed;
    // The offset is compared before the subtraction, which would wrap around for an offset past
    // the end.
    if (!offset || *offset > data.size() || data.size() - *offset < kHeadSize) {
        return nullptr;
    }
    // Positions in this reader count from the record's start, which is why the final position is
    // added to the offset.
    ByteReader reader(data.subspan(*offset));
    Head head;
    std::copy_n(reader.readView(kHeadSize).begin(), kHeadSize, head.begin());
    auto record = objectWithCMsg(head);
    record->m_msgFrom = readShortText(reader);
    record->m_msgTopic = readShortText(reader);
    record->m_msgHeadLine = readShortText(reader);
    if (!skipCounted(reader, 1)) {
        return nullptr;
    }
    reader.readInt32();
    const uint16_t msgType = record->getMsg().m_msgType;
    if (!reader.ok() || !skipOptionalBlocks(reader, msgType)) {
        return nullptr;
    }
    *offset += reader.position();
    if (!(msgType & kMarquee)) {
        result = Outcome::Skipped;
        return nullptr;
    }
    result = Outcome::Returned;
    return record;
}

}  // namespace kq
