#include "marketdata/transport/VEZLoginRequest.h"

#include "foundation/AppUser.h"
#include "marketdata/transport/FixedTextField.h"
#include "platform/ByteWriter.h"
#include "platform/Crypto.h"
#include "platform/Log.h"

#include <iterator>
#include <mutex>

#ifndef KQ_APP_VERSION
#define KQ_APP_VERSION "0.0.0"
#endif

namespace kq {
namespace {

constexpr const auto& kMessageTypes = VEZLoginRequest::kMessageTypes;
constexpr size_t kUserTypeWidthAC = 10;
constexpr size_t kNameWidth = 20;
constexpr size_t kLoginHashWidth = 32;
constexpr size_t kPasswordWidthC = 20;
constexpr size_t kLoginUAPIDWidth = 64;
constexpr size_t kUserTypeWidthB = 20;
constexpr size_t kVersionWidth = 20;
// Constants of record B the servers expect as they are.
constexpr int16_t kRecordBFlag = 1;
constexpr int16_t kRecordBKind = 7;

std::mutex g_loginSettingsMutex;
std::string g_passwordSalt(VEZLoginRequest::kDefaultPasswordSalt);  // guarded by g_loginSettingsMutex
std::string g_appShortVersion(KQ_APP_VERSION);                      // guarded by g_loginSettingsMutex

bool packsRecordA(int64_t loginType) {
    return loginType == 0 || loginType == 3 || loginType == 4 || loginType == 5 || loginType == 7;
}

}  // namespace

VEZLoginRequest::VEZLoginRequest() {
    setLoginType(0);
    m_protocolVer = kDefaultProtocolVer;
}

std::string VEZLoginRequest::passwordSalt() {
    std::lock_guard lock(g_loginSettingsMutex);
    return g_passwordSalt;
}

void VEZLoginRequest::setPasswordSalt(std::string salt) {
    std::lock_guard lock(g_loginSettingsMutex);
    g_passwordSalt = std::move(salt);
}

std::string VEZLoginRequest::saltedPasswordHash(std::string_view password) {
    std::string salted(password);
    salted += passwordSalt();
    return Crypto::md5Hex(asBytes(salted));
}

std::string VEZLoginRequest::appShortVersion() {
    std::lock_guard lock(g_loginSettingsMutex);
    return g_appShortVersion;
}

void VEZLoginRequest::setAppShortVersion(std::string version) {
    std::lock_guard lock(g_loginSettingsMutex);
    g_appShortVersion = std::move(version);
}

void VEZLoginRequest::setLoginType(int64_t loginType) {
    m_loginType = loginType;
    if (loginType < 0 || loginType >= static_cast<int64_t>(std::size(kMessageTypes))) {
        return;
    }
    setType(kMessageTypes[static_cast<size_t>(loginType)]);
    setResponseType(loginType == kLoginTypeService ? kServiceReplyType : kReplyType);
}

Bytes VEZLoginRequest::toData() const {
    if (packsRecordA(m_loginType)) {
        return recordA();
    }
    if (m_loginType == kLoginTypeService) {
        return recordB();
    }
    return recordC();
}

Bytes VEZLoginRequest::recordA() const {
    ByteWriter writer(kRecordASize);
    writer.writeInt32(static_cast<int32_t>(kRecordASize));
    writer.writeInt16(type());
    FixedTextField::write(writer, m_userType, kUserTypeWidthAC);
    writer.writeDouble(m_protocolVer);
    FixedTextField::write(writer, m_userName, kNameWidth, TextEncoding::GB18030);
    writer.writeZeros(kNameWidth);
    // Without a password there is nothing to prove: the field stays zero and the server refuses.
    if (m_userPassword.empty()) {
        writer.writeZeros(kLoginHashWidth);
    } else {
        writer.writeFixedBytes(asBytes(saltedPasswordHash(m_userPassword)), kLoginHashWidth);
    }
    return writer.take();
}

Bytes VEZLoginRequest::recordB() const {
    m_userName = AppUser::defaultUser().UAPID().value_or(std::string());
    ByteWriter writer(kRecordBSize);
    writer.writeInt32(static_cast<int32_t>(kRecordBSize));
    writer.writeInt16(type());
    writer.writeZeros(4);
    writer.writeInt16(kRecordBFlag);
    writer.writeZeros(30);
    FixedTextField::write(writer, m_userName, kLoginUAPIDWidth);
    writer.writeInt16(kRecordBKind);
    FixedTextField::write(writer, m_userType, kUserTypeWidthB);
    FixedTextField::write(writer, appShortVersion(), kVersionWidth);
    writer.writeZeros(kRecordBSize - writer.data().size());
    return writer.take();
}

Bytes VEZLoginRequest::recordC() const {
    KQ_LOG_INFO("VEZ: 点击报价登录协议版本号：{:f}", m_protocolVer);
    ByteWriter writer(kRecordCSize);
    writer.writeInt32(static_cast<int32_t>(kRecordCSize));
    writer.writeInt16(type());
    FixedTextField::write(writer, m_userType, kUserTypeWidthAC);
    writer.writeDouble(m_protocolVer);
    FixedTextField::write(writer, m_userName, kNameWidth);
    FixedTextField::write(writer, m_userPassword, kPasswordWidthC);
    return writer.take();
}

}  // namespace kq
