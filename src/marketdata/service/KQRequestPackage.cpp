#include "marketdata/service/KQRequestPackage.h"

#include "marketdata/transport/VEZBaseRequest.h"

#include <functional>
#include <string_view>

namespace kq {
namespace {

int64_t senderHash(const void* sender) {
    return static_cast<int64_t>(reinterpret_cast<uintptr_t>(sender));
}

int64_t codeHash(std::string_view code) {
    return code.empty() ? 0 : static_cast<int64_t>(std::hash<std::string_view>{}(code));
}

}  // namespace

std::shared_ptr<KQRequestPackage> KQRequestPackage::packageWithRequest(std::shared_ptr<VEZBaseRequest> request,
                                                                       int64_t cancelID, int64_t mergeID) {
    auto package = std::make_shared<KQRequestPackage>();
    package->m_request = std::move(request);
    package->m_cancelID = cancelID;
    package->m_mergeID = mergeID;
    return package;
}

int64_t KQRequestPackage::cancelIDForSender(const void* sender, int16_t protocolType) {
    return senderHash(sender) ^ static_cast<int64_t>(protocolType);
}

int64_t KQRequestPackage::cancelIDForSender(const void* sender, int16_t protocolType,
                                            std::string_view stockCode) {
    return senderHash(sender) ^ static_cast<int64_t>(protocolType) ^ codeHash(stockCode);
}

int64_t KQRequestPackage::mergeIDForProtocoType(int16_t protocolType, std::string_view stockCode) {
    return codeHash(stockCode) ^ static_cast<int64_t>(protocolType);
}

}  // namespace kq
