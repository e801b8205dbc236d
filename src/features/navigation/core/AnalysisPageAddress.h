#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kq {

// The address of the analysis web page the feature launcher opens: HTTPS on the page's host (a setting), a
// fixed path, and the skin, language, broker and passport of the user as query values.
class AnalysisPageAddress {
public:
    static constexpr std::string_view kPath = "/VAROView.aspx";
    static constexpr std::string_view kPublicProxy = "VAZ";

    struct Inputs {
        std::string host;
        int64_t skinType = 0;
        uint64_t language = 0;
        std::string org;
        bool publicEdition = false;
        std::string passportID;
    };

    // Empty when no host is set. Every value is escaped, so none can change the address around it.
    static std::string addressFor(const Inputs& inputs);
};

}  // namespace kq
