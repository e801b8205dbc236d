#pragma once

// The market-data replies an input's frames parse to, for the targets that hand parsed replies to the
// screens' cores: a frame's own reply, and those of a bundle through the parser's delegate.

#include "FuzzSupport.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "marketdata/transport/KQProtocolParserDelegate.h"

#include <memory>
#include <utility>
#include <vector>

namespace kq::fuzz {

inline std::vector<std::shared_ptr<VEZBaseResponse>> parsedReplies(ByteView input) {
    class Collected : public KQProtocolParserDelegate {
    public:
        void onParserPackagedResponse(const std::shared_ptr<VEZBaseResponse>& response) override {
            replies.push_back(response);
        }
        void onParserSpecialData(const Bytes&, int16_t) override {}
        std::vector<std::shared_ptr<VEZBaseResponse>> replies;
    };
    const auto collected = std::make_shared<Collected>();
    KQProtocolParser parser;
    parser.setDelegate(collected);
    Bytes rowData;
    for (const Bytes& frame : framesOf(input)) {
        if (auto reply = parser.parseData(frame, &rowData)) {
            collected->replies.push_back(std::move(reply));
        }
    }
    return std::move(collected->replies);
}

}  // namespace kq::fuzz
