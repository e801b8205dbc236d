#pragma once

#include "http/RequestSmart.h"
#include "platform/Bytes.h"

#include <string>
#include <string_view>

namespace kq {

// A new head picture, sent as one multipart "file" part; the picture is encoded by RequestManager.
class RequestUploadUserHeadImg : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/user-settings/up-userhead";
    static constexpr double kDefinition = 0.7;

    explicit RequestUploadUserHeadImg(Bytes image);

    std::string requestUrl() const override;
    const Bytes& upLoadImage() const { return m_upLoadImage; }

private:
    Bytes m_upLoadImage;
};

}  // namespace kq
