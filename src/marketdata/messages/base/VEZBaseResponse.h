#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "marketdata/messages/base/ReusedReplies.h"
#include "marketdata/messages/base/VEZResponseClass.h"
#include "platform/Bytes.h"

namespace kq {

// Base of every market-data reply. A reply is built on a receive queue from one whole frame (head
// included) and then used by one thread at a time.
class VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZBaseResponse";

    VEZBaseResponse() = default;
    virtual ~VEZBaseResponse() = default;

    // Null for fewer than 6 bytes; otherwise a reply whose `type` is the head's and whose other fields
    // are at their defaults.
    static std::shared_ptr<VEZBaseResponse> objectWithData(ByteView frame);
    // The same for a reply class T: a concrete reply calls this first, then reads its record after the
    // head. A class that declares `static constexpr bool kReusedBetweenFrames = true` is taken from the
    // parsing thread's ReusedReplies, remade from scratch.
    template <class T>
    static std::shared_ptr<T> objectWithData(ByteView frame) {
        if (!hasHead(frame)) {
            return nullptr;
        }
        std::shared_ptr<T> reply;
        if constexpr (requires { requires T::kReusedBetweenFrames; }) {
            reply = ReusedReplies<T>::take();
        } else {
            reply = std::make_shared<T>();
        }
        reply->setType(headType(frame));
        return reply;
    }

    // Offers one more whole frame to a reply that spans several. True while the reply is consistent
    // (`finished` once its last frame is in); false tells the caller to drop the partial reply. The base
    // takes no frames.
    virtual bool appendData(ByteView frame);

    // The reply a split type belongs to: 10016 and 10017 → 10015, 30072 → 30071; others unchanged.
    static int16_t responseType2RightType(int16_t type);
    // The multi-frame replies of the legacy session: for 10009, 11003, 11001, 11036, 30071 and 30072 sets
    // `package` and `responseClass` (each when given; the class registered in the standard tables' session
    // table, empty while none is) and returns the right type; any other type comes
    // back unchanged and neither output is written. Built with the transport, which holds that table.
    static int16_t responseType2RightType(int16_t type, bool* package, VEZResponseClass* responseClass);

    int32_t result() const { return m_result; }
    void setResult(int32_t result) { m_result = result; }
    const std::string& msg() const { return m_msg; }
    void setMsg(std::string msg) { m_msg = std::move(msg); }
    int16_t type() const { return m_type; }
    void setType(int16_t type) { m_type = type; }
    bool isFinished() const { return m_finished; }
    void setFinished(bool finished) { m_finished = finished; }

private:
    static bool hasHead(ByteView frame);
    static int16_t headType(ByteView frame);

    int32_t m_result = 0;
    std::string m_msg;
    int16_t m_type = 0;
    bool m_finished = false;
};

}  // namespace kq
