#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Bytes.h"
#include "trade/messages/TradeFields.h"
#include "trade/messages/TradeXmlElement.h"

namespace kq {

// The base of every request to a broker's trading server. One object serves one request: the caller fills
// it and hands it to a session operation, which sets the session token and the message number and then
// builds the document on its background queue; nobody changes it afterwards.
//
// Inner frame, little-endian: int32 n + 10 | uint16 type (51000 request) | int32 n | n bytes of UTF-8 XML.
class BaseReq {
public:
    static constexpr uint16_t kInnerTypeRequest = 51000;
    static constexpr uint16_t kInnerTypeReply = 51001;
    static constexpr uint16_t kInnerTypePush = 51002;
    static constexpr size_t kInnerHeadSize = 10;
    static constexpr std::string_view kMask = "******";
    static constexpr size_t kSessionDigestLength = 8;

    virtual ~BaseReq() = default;

    KQ_TRADE_VALUE(int32_t, msgnum, setMsgnum, 0)
    KQ_TRADE_TEXT(session, setSession)
    KQ_TRADE_TEXT(user_id, setUser_id)
    KQ_TRADE_TEXT(password, setPassword)
    KQ_TRADE_TEXT(trade_type, setTrade_type)

public:
    // The request's inner frame. The base has no document and gives no bytes; every request class builds one.
    virtual Bytes toData() const;

    // An element whose only content is `value` (empty for nothing).
    static TradeXmlElement elementWithName(std::string_view name, const std::optional<std::string>& value);
    static TradeXmlElement elementWithName(std::string_view name);
    // The document text of `root`: declaration and root element.
    static std::string documentWithrootElement(const TradeXmlElement& root);
    // Logs the request (asynchronous): at info only what support needs, its root name, message number, length
    // and session digest ("交易req:…"); the whole text, every secret masked, at debug only. A request carries
    // account numbers as well as passwords and tokens, and the info log is what users send in.
    void logPasswordDesensitization(const std::string& text) const;
    // The session as the log names it: the first 8 hex digits of its SHA-256, which tell one session's
    // requests from another's without the token; "-" without a session.
    std::string sessionForLog() const;
    // The text as the log gets it: the password masked wherever it stands, in the form it has in the
    // document and as typed, and the session elements ("session", "token", "ssm_session") as in replies.
    // Requests with a second secret add it.
    virtual std::string maskedForLog(std::string text) const;
    // Logs the text and wraps it in a request inner frame.
    Bytes packageData(const std::string& text) const;

    static Bytes innerFrame(uint16_t type, std::string_view document);
    // `text` with every occurrence of `secret` (as typed and as escaped in a document) replaced by kMask.
    static std::string maskSecret(std::string text, const std::optional<std::string>& secret);
    // `text` with the value of every attribute `name` replaced by `replacement`.
    static std::string maskAttribute(std::string text, std::string_view name, std::string_view replacement);
    // `text` with a non-empty value of every attribute `name` written as its length only ("[Base64, 734,208
    // bytes]"): a voucher picture is the user's financial document and has no place in a log file.
    static std::string base64LengthOnly(std::string text, std::string_view name);

protected:
    // Names with the values they carry, in document order; an unset value is written empty.
    using Fields = std::initializer_list<std::pair<std::string_view, const std::optional<std::string>*>>;

    // The root element of the document: `name` with the attribute "msgnum".
    TradeXmlElement rootElement(std::string_view name) const;
    // One child element per field.
    static void addElements(TradeXmlElement& root, Fields fields);
    // The element "extra": no text, one attribute per field.
    static TradeXmlElement extraElement(Fields fields);
    // The finished document's inner frame.
    Bytes finish(const TradeXmlElement& root) const;

private:
    // `text` with the value of every attribute `name` replaced by what `shown` makes of its length.
    static std::string replaceAttributeValues(std::string text, std::string_view name,
                                              const std::function<std::string(size_t length)>& shown);
};

}  // namespace kq
