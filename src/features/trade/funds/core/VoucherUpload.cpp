#include "features/trade/funds/core/VoucherUpload.h"

#include "features/trade/funds/core/FundsRules.h"

namespace kq {

std::string VoucherUpload::messageOf(const Error& error) {
    std::string reason;
    if (error.code == FtpUploader::kErrorLoginDenied) {
        reason = kLoginDenied;
    } else if (error.code == FtpUploader::kErrorBadName) {
        reason = kBadName;
    } else {
        reason = error.description;
    }
    return std::string(kFailed) + (reason.empty() ? "" : "：" + reason);
}

std::shared_ptr<FtpUploader> VoucherUpload::start(VoucherFtpSettings::Kind kind, std::string_view account,
                                                  std::string_view extension, Bytes bytes,
                                                  MarketClock::WallTime now, Progress progress,
                                                  Completion completion, std::string* failure,
                                                  std::string* remoteName) {
    const auto server = VoucherFtpSettings::server(kind);
    if (!server) {
        *failure = std::string(kFailed) + "：" + std::string(kNoServer);
        return nullptr;
    }
    const auto name =
        FundsRules::voucherRemoteName(prefixOf(kind), account, FundsRules::voucherStamp(now), extension);
    if (!name) {
        *failure = std::string(kFailed) + "：" + std::string(kBadName);
        return nullptr;
    }
    if (remoteName) {
        *remoteName = *name;
    }
    return FtpUploader::upload(*server, *name, std::move(bytes), std::move(progress),
                               [completion = std::move(completion)](std::optional<Error> error) {
                                   completion(error ? messageOf(*error) : std::string());
                               });
}

}  // namespace kq
