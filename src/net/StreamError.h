#pragma once

#include <string_view>
#include <system_error>

#include "platform/Error.h"

namespace kq {

// The errors the socket clients hand to their delegates when a link fails or ends. An error keeps the
// socket's own domain and code. The stream clients (the stream test client and the run-loop client)
// choose the description by what went wrong, each text a key of the main string table; the communicator
// passes the socket's own on. The codes are the running system's (on Linux ECONNRESET is 104, not the 54
// of BSD numbering).
class StreamError {
public:
    static constexpr std::string_view kDomain = "myDomain";
    static constexpr long long kCodeEnded = 54;
    static constexpr std::string_view kTextReset = "无法连接到服务器.与服务器连接被关闭.请稍候再试.";
    static constexpr std::string_view kTextTimedOut = "无法连接到服务器.连接超时,请稍候再试.";
    static constexpr std::string_view kTextRefused = "无法连接到服务器.连接被拒绝.";
    static constexpr std::string_view kTextUnreachable = "无法连接到网络,请检查连接再重试登录.";
    static constexpr std::string_view kTextEnded = "与服务器连接中断,请稍候再试.";

    // The socket's error as it is: its category, number and description.
    static Error fromSocketError(const std::error_code& code);
    // An input error: reset, timed out, refused and host unreachable get their texts, any other error
    // keeps the socket's own description.
    static Error fromStreamError(const std::error_code& code);
    // The end of the input: the socket's error with kTextEnded, or "myDomain" 54 when the stream simply
    // ended (`code` empty or end of file).
    static Error endOfStream(const std::error_code& code);
};

}  // namespace kq
