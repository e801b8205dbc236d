#include "marketdata/messages/history/RDSUAP_DownloadCustomBlkRequest.h"

#include "foundation/SecurityUtil.h"
#include "marketdata/messages/history/CustomBlkFrame.h"
#include "platform/ByteWriter.h"

#include <mutex>

namespace kq {
namespace {

std::mutex g_saltMutex;
std::string g_passwordSalt(RDSUAP_DownloadCustomBlkRequest::kDefaultPasswordSalt);  // guarded by g_saltMutex

}  // namespace

RDSUAP_DownloadCustomBlkRequest::RDSUAP_DownloadCustomBlkRequest() {
    setType(kType);
    setResponseType(kResponseType);
}

Bytes RDSUAP_DownloadCustomBlkRequest::toData() const {
    ByteWriter digest(kDigestWidth);
    if (m_userPassword.empty()) {
        digest.writeZeros(kDigestWidth);
    } else {
        digest.writeFixedBytes(asBytes(SecurityUtil::md5(m_userPassword + passwordSalt())), kDigestWidth);
    }
    // This exchange is tied to the account, not to the connection's session: the session field is 0.
    return CustomBlkFrame::frame(type(), 0, m_userPassport, digest.data());
}

std::string RDSUAP_DownloadCustomBlkRequest::passwordSalt() {
    std::lock_guard lock(g_saltMutex);
    return g_passwordSalt;
}

void RDSUAP_DownloadCustomBlkRequest::setPasswordSalt(std::string salt) {
    std::lock_guard lock(g_saltMutex);
    g_passwordSalt = std::move(salt);
}

}  // namespace kq
