#include "marketdata/service/KQRequestPackage.h"

#include "marketdata/messages/base/VEZBaseRequest.h"

#include <functional>
#include <string_view>

namespace kq {
namespace {

// The sender's address above the type's 16 bits: one key per sender and type. Folding the type into the
// address's low bits let two screens' keys meet (a sender 0xDEB bytes from another, with a second type),
// and one screen's request then replaced the other's. User-space addresses fit in 47 bits.
int64_t senderAndType(const void* sender, int16_t protocolType) {
    const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(sender));
    return static_cast<int64_t>((address << 16) | static_cast<uint16_t>(protocolType));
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
    return senderAndType(sender, protocolType);
}

int64_t KQRequestPackage::cancelIDForSender(const void* sender, int16_t protocolType,
                                            std::string_view stockCode) {
    return senderAndType(sender, protocolType) ^ codeHash(stockCode);
}

int64_t KQRequestPackage::mergeIDForProtocoType(int16_t protocolType, std::string_view stockCode) {
    return codeHash(stockCode) ^ static_cast<int64_t>(protocolType);
}

}  // namespace kq
