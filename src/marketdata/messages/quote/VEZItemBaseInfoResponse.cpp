#include "marketdata/messages/quote/VEZItemBaseInfoResponse.h"

#include "marketdata/model/records/PackedRecord.h"
#include "net/MarketDataFrame.h"
#include "platform/ByteReader.h"

#include <algorithm>

namespace kq {
namespace {

// Smallest room one property pair takes: two empty texts, each its terminator.
constexpr size_t kBaseInfoLeastPairSize = 2;

// The body after the head, read front to back; every read that would run past the end fails it for good.
class BaseInfoBody {
public:
    explicit BaseInfoBody(ByteView data) : m_data(data) {}

    // A zero-terminated text, the cursor moving past its terminator. Cut to whole characters within the
    // servers' text size, and absent when it is not UTF-8; fails the body when no terminator comes.
    std::optional<std::string> readText() {
        const ByteView rest = m_failed ? ByteView() : m_data;
        const auto end = std::find(rest.begin(), rest.end(), uint8_t{0});
        if (end == rest.end()) {
            m_failed = true;
            return std::nullopt;
        }
        const size_t length = static_cast<size_t>(end - rest.begin());
        m_data = rest.subspan(length + 1);
        return PackedRecord::fixedText(rest.first(std::min(length, VEZItemBaseInfoResponse::kMaxTextSize)),
                                       TextEncoding::UTF8);
    }

    template <typename T>
    T read() {
        ByteReader reader(m_failed ? ByteView() : m_data);
        const T value = reader.read<T>();
        m_failed = m_failed || reader.failed();
        m_data = m_failed ? ByteView() : m_data.subspan(sizeof(T));
        return value;
    }

    size_t remaining() const { return m_data.size(); }
    bool failed() const { return m_failed; }

private:
    ByteView m_data;
    bool m_failed = false;
};

}  // namespace

std::shared_ptr<VEZItemBaseInfoResponse> VEZItemBaseInfoResponse::objectWithData(ByteView frame) {
    auto reply = VEZBaseResponse::objectWithData<VEZItemBaseInfoResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    const Bytes head = PackedRecord::zeroFilled(frame, kHeadSize);
    ByteReader headReader(head);
    headReader.skip(kStateOffset);
    if (headReader.readInt32() == kNoSuchItem) {
        reply->setMsg(std::string(kNoSuchItemText));
        return reply;
    }
    const int32_t bodyLength = headReader.readInt32();
    if (frame.size() <= kHeadSize ||
        (bodyLength > 0 && frame.size() - kBodyLengthOffset < static_cast<size_t>(bodyLength))) {
        return nullptr;
    }
    // The declared length is only a promise: every field below is also held to the frame's end.
    BaseInfoBody body(frame.subspan(kHeadSize));
    auto typeText = body.readText();
    auto name = body.readText();
    const uint8_t mark = body.read<uint8_t>();
    const int32_t count = body.read<int32_t>();
    const size_t pairs = count > 0 ? static_cast<size_t>(count) : 0;
    if (body.failed() || body.remaining() / kBaseInfoLeastPairSize < pairs) {
        return nullptr;
    }
    Props props;
    props.reserve(pairs);
    for (size_t i = 0; i < pairs && !body.failed(); ++i) {
        auto propsName = body.readText();
        auto propsVal = body.readText();
        props.emplace_back(propsName.value_or(std::string()), propsVal.value_or(std::string()));
    }
    if (body.failed()) {
        return nullptr;
    }
    reply->m_type = std::move(typeText);
    reply->m_name = std::move(name);
    reply->m_mark = mark;
    reply->m_props = std::move(props);
    return reply;
}

}  // namespace kq
