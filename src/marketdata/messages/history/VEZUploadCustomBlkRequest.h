#pragma once

#include <memory>
#include <string>
#include <vector>

#include "marketdata/messages/base/VEZUploadFramesRequest.h"
#include "marketdata/messages/history/CustomBlk.h"

namespace kq {

// Uploads the user's watchlist groups: a begin frame (30073), one frame per group (30074), then toData()
// as the end frame (30075), after which the server answers with 30076.
//
// Group frame: the 40-byte custom-block head, char[64] UTF-8 group name, uint16 code count, then the
// codes joined with "," (no terminator), the head's length covering it all.
class VEZUploadCustomBlkRequest : public VEZUploadFramesRequest {
public:
    static constexpr int16_t kBeginType = 30073;
    static constexpr int16_t kDataType = 30074;
    static constexpr int16_t kEndType = 30075;
    static constexpr int16_t kResponseType = 30076;
    // The sender waits for the reply on its own clock; the request's time-out is left unset.
    static constexpr double kUploadTimeOut = -1.0;

    VEZUploadCustomBlkRequest();

    static int16_t uploadBeginTag() { return kBeginType; }
    static int16_t uploadDataTag() { return kDataType; }

    Bytes uploadBegin() const override;
    // One frame per group that has a non-empty name and a code list, in the order of zxgGroups();
    // rebuilt on every call.
    std::vector<Bytes> uploadData() const override;
    Bytes uploadEnd() const;
    // The end frame.
    Bytes toData() const override;

    const std::string& userPassport() const { return m_userPassport; }
    void setUserPassport(std::string userPassport) { m_userPassport = std::move(userPassport); }
    const std::vector<std::shared_ptr<CustomBlk>>& zxgGroups() const { return m_zxgGroups; }
    void setZxgGroups(std::vector<std::shared_ptr<CustomBlk>> zxgGroups) {
        m_zxgGroups = std::move(zxgGroups);
    }

private:
    Bytes headFrame(int16_t type) const;

    std::string m_userPassport;
    std::vector<std::shared_ptr<CustomBlk>> m_zxgGroups;
};

}  // namespace kq
