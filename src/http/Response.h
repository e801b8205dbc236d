#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kq {

// The base of every HTTP API reply: the result code and the message of the reply dictionary. A subclass
// reads "data" (and any other key) itself after the base. Failures never throw: a missing or unreadable
// reply becomes result 0 with kMsgLoadFailed, and `m_msg` is what the user is shown, unchanged.
class Response {
public:
    static constexpr std::string_view kKeyResult = "result";
    static constexpr std::string_view kKeyMsg = "msg";
    static constexpr std::string_view kKeyData = "data";

    static constexpr int32_t kResultSuccess = 1;
    // The session has expired; RequestManager starts a fresh log-in.
    static constexpr int32_t kResultSessionExpired = -1000;
    // What a JSON null "result" reads as.
    static constexpr int32_t kResultNull = std::numeric_limits<int32_t>::min();

    // No reply, not a dictionary, or an empty one.
    static constexpr std::string_view kMsgLoadFailed = "加载失败";
    // A failed result without a message.
    static constexpr std::string_view kMsgTimedOut = "请求超时";
    // Whether a message is one of the two above, the reply base's own: keys of the string table, which a
    // screen shows in the user's language. Any other message is the server's, shown as it came.
    static bool isOwnMessage(std::string_view msg) { return msg == kMsgLoadFailed || msg == kMsgTimedOut; }

    Response() = default;
    virtual ~Response() = default;
    Response(const Response&) = default;
    Response& operator=(const Response&) = default;

    // A reply of class T read from `dic` (a null value stands for no reply at all).
    template <class T>
    static std::shared_ptr<T> objectWithDic(const nlohmann::json& dic) {
        auto reply = std::make_shared<T>();
        reply->initWithDic(dic);
        return reply;
    }

    // Result 0 and no message; subclasses call the base first and clear their own fields.
    virtual void reinit();
    // Reads "result" and "msg"; subclasses call the base first, then read their own keys.
    virtual void initWithDic(const nlohmann::json& dic);

    int32_t result() const { return m_resultValue; }
    void setResult(int32_t value) { m_resultValue = value; }
    const std::string& msg() const { return m_msgValue; }
    void setMsg(std::string value) { m_msgValue = std::move(value); }

    // The 32-bit integer value of a reply value: a number, or text read as a leading decimal integer (0 when
    // it has none); null gives kResultNull; anything else 0. A value beyond 32 bits, whatever its source, is
    // clamped toward its sign.
    static int32_t intValue(const nlohmann::json& value);
    // Text as it stands; null gives ""; numbers and flags their JSON text.
    static std::string stringValue(const nlohmann::json& value);

private:
    int32_t m_resultValue = 0;
    std::string m_msgValue;
};

}  // namespace kq
