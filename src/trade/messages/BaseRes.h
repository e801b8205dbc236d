#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "trade/messages/TradeFields.h"
#include "trade/messages/TradeXmlElement.h"

namespace kq {

// The base of every reply of a broker's trading server. A session keeps one object per kind of reply, filled
// in place by every reply of its kind; each waiting request gets its own copy (clone()) as its reply left it.
class BaseRes {
public:
    virtual ~BaseRes() = default;

    // 1 is success; anything else a failure whose reason is err_msg. 0 when "result" is missing or does not
    // begin with a number.
    KQ_TRADE_VALUE(int32_t, result, setResult, 0)
    // "result" as received, for the replies whose codes are not all numbers; the session writes its own
    // time-out and link-lost codes here.
    KQ_TRADE_TEXT(strresult, setStrresult)
    KQ_TRADE_TEXT(msgnum, setMsgnum)
    KQ_TRADE_TEXT(err_msg, setErr_msg)
    KQ_TRADE_TEXT(order_id, setOrder_id)
    KQ_TRADE_TEXT(session, setSession)
    KQ_TRADE_VALUE(bool, timeout, setTimeout, false)

public:
    // The root name this class reads; any other root leaves the object as it was.
    virtual std::string_view replyRoot() const = 0;
    virtual void parseXmlData(const TradeXmlElement& root) = 0;
    // A push of this kind; only the classes that receive pushes read them.
    virtual void parsePushXmlData(const TradeXmlElement& /*root*/) {}
    // A copy that later replies do not change.
    virtual std::shared_ptr<BaseRes> clone() const = 0;
    // Empties the lists a lost connection makes stale; the other values stay.
    virtual void clearLists() {}

    // "result" read as the servers write it: optional leading white space, an optional sign, the leading
    // digits; 0 without digits; saturated at the 32-bit limits.
    static int32_t resultValue(std::string_view text);
    // Where the number of a server's text begins: after leading white space and an optional sign, whose
    // minus sets `negative`.
    static size_t numberStart(std::string_view text, bool* negative);
    // A received document as the log gets it: the texts of "session", "token" and "ssm_session" masked.
    static std::string maskedForLog(std::string text);
    // A received document's first bytes as the log gets them: at most kLogExcerpt bytes cut at a character's
    // start, masked as maskedForLog() masks (a secret cut short is masked to the end), line breaks and
    // other control characters as spaces. Replies can be megabytes of account figures: only this reaches the
    // log.
    static constexpr size_t kLogExcerpt = 160;
    static std::string excerptForLog(std::string_view text);
    // The name of a document's root element as read from its first bytes, even when the document is not
    // well-formed; "-" when none is there.
    static std::string rootNameForLog(std::string_view text);

protected:
    // The envelope of a reply: false (nothing read) unless the root is replyRoot(). `keepsCodes` also
    // sets strresult.
    bool readEnvelope(const TradeXmlElement& root, bool keepsCodes);
};

// clone() for a reply class `T` deriving from `Base`.
template <class T, class Base = BaseRes>
class BaseResOf : public Base {
public:
    std::shared_ptr<BaseRes> clone() const override {
        return std::make_shared<T>(static_cast<const T&>(*this));
    }
};

}  // namespace kq
