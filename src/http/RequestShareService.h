#pragma once

#include "http/RequestSmart.h"
#include "platform/Bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The upload of a picture to be shared, with its title and share type; the server answers the address of a
// page that shows it.
class RequestShareService : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/h5service/share";

    // An absent title or type is sent as the empty text.
    RequestShareService(Bytes image, const std::optional<std::string>& title,
                        const std::optional<std::string>& type)
        : m_image(std::move(image)),
          m_title(title.value_or(std::string())),
          m_type(type.value_or(std::string())) {}

    std::string requestUrl() const override;
    // "title" and "type".
    nlohmann::json requestParamsDic() const override;
    const Bytes& requestShareImg() const { return m_image; }

private:
    Bytes m_image;
    std::string m_title;
    std::string m_type;
};

}  // namespace kq
