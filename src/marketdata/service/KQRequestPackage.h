#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace kq {

class VEZBaseRequest;

// One request on its way through the send queue, with the keys the queue sorts it by: a newer package with
// the same cancel key replaces a pending one; an equal merge key makes the newer one unnecessary.
class KQRequestPackage {
public:
    static constexpr int64_t kNoCancelID = -1000;
    static constexpr int64_t kNoMergeID = -500;

    static std::shared_ptr<KQRequestPackage> packageWithRequest(std::shared_ptr<VEZBaseRequest> request,
                                                                int64_t cancelID = kNoCancelID,
                                                                int64_t mergeID = kNoMergeID);

    // The keys are only compared inside the process: equal inputs give equal keys. A missing sender or
    // code hashes to 0, which leaves the bare type.
    static int64_t cancelIDForSender(const void* sender, int16_t protocolType);
    static int64_t cancelIDForSender(const void* sender, int16_t protocolType, std::string_view stockCode);
    static int64_t mergeIDForProtocoType(int16_t protocolType, std::string_view stockCode);

    int64_t cancelID() const { return m_cancelID; }
    void setCancelID(int64_t cancelID) { m_cancelID = cancelID; }
    int64_t mergeID() const { return m_mergeID; }
    void setMergeID(int64_t mergeID) { m_mergeID = mergeID; }
    const std::shared_ptr<VEZBaseRequest>& request() const { return m_request; }
    void setRequest(std::shared_ptr<VEZBaseRequest> request) { m_request = std::move(request); }

private:
    int64_t m_cancelID = kNoCancelID;
    int64_t m_mergeID = kNoMergeID;
    std::shared_ptr<VEZBaseRequest> m_request;
};

}  // namespace kq
