#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Bytes.h"

namespace kq {

// Base of every market-data request. A concrete request sets its `type` and `responseType` in its
// constructor and packs itself into one whole frame in toData(). Requests are built on the main thread
// and packed on the send queue; one thread uses a request at a time, so nothing here locks.
class VEZBaseRequest {
public:
    // The session id a request carries before the log-in gives a real one.
    static constexpr std::string_view kDefaultSessionID = "7052";
    static constexpr double kDefaultTimeOut = 3.0;
    static constexpr double kDefaultSleepSeconds = 0.5;

    VEZBaseRequest();
    // The sender is kept weakly: a subscriber that goes away is never kept alive by its requests.
    explicit VEZBaseRequest(std::weak_ptr<void> sender);
    virtual ~VEZBaseRequest() = default;

    // The whole frame, head included. The base has none: empty.
    virtual Bytes toData() const;
    // The key the request is queued under: "<right type>_<sender hash>", or "<right type>" without a
    // sender, where the right type is responseType2RightType() of `responseType`. Computed on every read.
    virtual std::string operationKey() const;

    // The pre-log-in session id new requests start with ("7052" unless configured otherwise).
    static std::string defaultSessionID();
    static void setDefaultSessionID(std::string sessionID);

    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    const std::string& selStr() const { return m_selStr; }
    void setSelStr(std::string selStr) { m_selStr = std::move(selStr); }
    int16_t type() const { return m_type; }
    void setType(int16_t type) { m_type = type; }
    const std::string& sessionID() const { return m_sessionID; }
    void setSessionID(std::string sessionID) { m_sessionID = std::move(sessionID); }
    int16_t lang() const { return m_lang; }
    void setLang(int16_t lang) { m_lang = lang; }
    int16_t responseType() const { return m_responseType; }
    void setResponseType(int16_t responseType) { m_responseType = responseType; }
    double timeOut() const { return m_timeOut; }
    void setTimeOut(double seconds) { m_timeOut = seconds; }
    bool cancleOperation() const { return m_cancleOperation; }
    void setCancleOperation(bool cancel) { m_cancleOperation = cancel; }
    const std::weak_ptr<void>& sender() const { return m_sender; }
    void setSender(std::weak_ptr<void> sender) { m_sender = std::move(sender); }
    bool isSleep() const { return m_sleep; }
    void setSleep(bool sleep) { m_sleep = sleep; }
    double sleepSeconds() const { return m_sleepSeconds; }
    void setSleepSeconds(double seconds) { m_sleepSeconds = seconds; }

    // A session id as the numeric field of a frame carries it: its leading integer after blanks and an
    // optional sign, held to the int32 range; 0 when there is none.
    static int32_t sessionNumber(std::string_view sessionID);

    // The sender's hash as the operation key writes it: its address as a signed long.
    static long senderHash(const void* sender);

private:
    std::string m_title;
    std::string m_selStr;
    int16_t m_type = -1;
    std::string m_sessionID;
    int16_t m_lang = 1;
    int16_t m_responseType = -1;
    double m_timeOut = kDefaultTimeOut;
    bool m_cancleOperation = true;
    std::weak_ptr<void> m_sender;
    bool m_sleep = false;
    double m_sleepSeconds = kDefaultSleepSeconds;
};

}  // namespace kq
