#pragma once

#include "platform/Bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kq {

// The packed 15-byte head of a classified-news headline, read field by field.
struct KQMSGHead {
    uint8_t m_actType = 0;
    int32_t m_ID = 0;
    int32_t m_dateIssue = 0;  // yyyymmdd
    int16_t m_timeIssue = 0;  // HHmm
    int16_t m_userRank = 0;
    uint16_t m_msgType = 0;
};

// One classified-news headline: the head as received and the source, topic and headline texts, each absent
// when its bytes are not GB 18030.
class KQMSG {
public:
    static constexpr size_t kHeadSize = 15;
    static constexpr uint16_t kBlockValues = 0x0001;
    static constexpr uint16_t kBlockTexts = 0x0002;
    static constexpr uint16_t kBlockText = 0x0004;
    static constexpr uint16_t kMarquee = 0x0008;
    using Head = std::array<uint8_t, kHeadSize>;

    // How one record read at an offset ended.
    enum class Outcome { Returned, Skipped, Malformed };

    // A record holding a copy of `head` and no texts.
    static std::shared_ptr<KQMSG> objectWithCMsg(const Head& head);
    // Reads the record at `*offset` and moves the offset past it. A record without kMarquee is skipped
    // (null, the offset still moved). Fewer than 15 bytes, a count running past the bytes or a negative
    // count: null and the offset left where it was, with `*outcome` Malformed.
    static std::shared_ptr<KQMSG> objectWithData(ByteView data, size_t* offset, Outcome* outcome = nullptr);

    const Head& msg() const { return m_msg; }
    KQMSGHead getMsg() const;

    const std::optional<std::string>& msgFrom() const { return m_msgFrom; }
    void setMsgFrom(std::optional<std::string> v) { m_msgFrom = std::move(v); }
    const std::optional<std::string>& msgTopic() const { return m_msgTopic; }
    void setMsgTopic(std::optional<std::string> v) { m_msgTopic = std::move(v); }
    const std::optional<std::string>& msgHeadLine() const { return m_msgHeadLine; }
    void setMsgHeadLine(std::optional<std::string> v) { m_msgHeadLine = std::move(v); }

private:
    Head m_msg{};
    std::optional<std::string> m_msgFrom;
    std::optional<std::string> m_msgTopic;
    std::optional<std::string> m_msgHeadLine;
};

}  // namespace kq
