#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "features/trade/funds/core/VoucherFtpSettings.h"
#include "platform/Bytes.h"
#include "platform/FtpUploader.h"
#include "platform/MarketClock.h"

namespace kq {

// One voucher upload of a form: the remote name from safe parts, the endpoint of its kind, the transfer off
// the main thread, and a plain message when it fails. Progress and the completion come on the main queue.
class VoucherUpload {
public:
    static constexpr std::string_view kFailed = "凭证上传失败";
    static constexpr std::string_view kNoServer = "未设置凭证服务器";
    static constexpr std::string_view kLoginDenied = "凭证服务器拒绝登录";
    static constexpr std::string_view kBadName = "凭证文件名无效";

    using Progress = std::function<void(double fraction)>;
    // Empty text: the file has arrived; else the message to show.
    using Completion = std::function<void(const std::string& failure)>;

    // The default form's names start with "D"; the pre-upload's have no prefix.
    static std::string_view prefixOf(VoucherFtpSettings::Kind kind) {
        return kind == VoucherFtpSettings::Kind::Default ? "D" : "";
    }

    // Starts the transfer; nothing (and `failure` set) when it cannot start. The job lives while the
    // returned handle does.
    static std::shared_ptr<FtpUploader> start(VoucherFtpSettings::Kind kind, std::string_view account,
                                              std::string_view extension, Bytes bytes,
                                              MarketClock::WallTime now, Progress progress,
                                              Completion completion, std::string* failure,
                                              std::string* remoteName = nullptr);
    static std::string messageOf(const Error& error);
};

}  // namespace kq
