/*
 * Lets the pane tests drive quote lists without a connection. RecordingManager appends outgoing
 * requests to one log and routes delivered responses through its QuoteRoutes member, while the
 * free functions build byte frames and parse them with the response classes' objectWithData. A
 * test lets a list send, reads the log back through pageRequests() or channelRequests(), then
 * passes a built reply or push to deliver(). Channel opens and closes arrive through the lease
 * path in the same log. The manager must be owned by a shared_ptr, because subscribing and
 * requesting call shared_from_this().
 */
#pragma once

// A market-data port that records what the pane's lists send, hands them frames laid out field by field
// from the byte tables and parsed by the real reply classes, and keeps a settable quote cache.

#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"
#include "marketdata/service/MarketChannelLeases.h"
#include "marketdata/service/QuoteChannelLease.h"
#include "support/PortLookups.h"
#include "support/QuoteRoutes.h"

#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq::test::pane {

class RecordingManager : public KQRDSDataManagerProtocol,
                         public PortLookups,
                         public std::enable_shared_from_this<RecordingManager> {
public:
    struct Sent {
        std::shared_ptr<VEZBaseRequest> request;
        std::string code;
    };

    std::shared_ptr<KQSmartCommunicationProtocol> communicator() const override { return nullptr; }
    void setCommunicator(std::shared_ptr<KQSmartCommunicationProtocol>) override {}
    KQSubscription subscribeQuotes(std::vector<std::string> codes, std::vector<int16_t> kinds,
                                   QuoteHandler handler) override {
        return m_routes.subscribe(std::move(codes), std::move(kinds), std::move(handler));
    }
    // The channels are leased as the service leases them: the requests reach sendRequest() below.
    KQSubscription subscribe(QuoteInterest interest, QuoteHandler handler) override {
        KQSubscription heard;
        if (!interest.kinds.empty() && handler) {
            // The codes are copied here because leaseChannels() below takes the same vector by
            // move; moving them at this point would lease channels for an emptied list.
            heard = subscribeQuotes(interest.codes, std::move(interest.kinds), std::move(handler));
        }
        // With no kinds or no handler, heard is still default-constructed here, and the call
        // amounts to leasing the channels.
        return bothOf(std::move(heard),
                      leaseChannels(shared_from_this(), *m_marketChannels, std::move(interest.codes),
                                    std::move(interest.channels)));
    }
    KQSubscription request(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                           std::weak_ptr<void> sender, QuoteHandler handler) override {
        return requestReplies(shared_from_this(), std::move(request), code, std::move(sender),
                              std::move(handler));
    }
    void send(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
              std::weak_ptr<void> sender) override {
        // EXPECT_FALSE reports a failure without returning, so a channel request sent this way
        // still lands in the log.
        EXPECT_FALSE(std::dynamic_pointer_cast<RDSREQUEST_ITEM_CHANNELRequest>(request))
            << "channels are leased, never sent";
        sendRequest(std::move(request), code, std::move(sender));
    }
    bool sendRequestData(const Bytes&, int32_t) override { return false; }
    void sendRequest(std::shared_ptr<VEZBaseRequest> request, const std::string& stockCode,
                     std::weak_ptr<void>) override {
        // The sender is dropped, so the log cannot tell which list asked, and repeated requests
        // are kept as separate entries.
        sent.push_back({std::move(request), stockCode});
    }
    std::shared_ptr<ItemReport> itemReportOfStockCode(const std::string& stockCode) const override {
        const auto found = m_prevCloses.find(stockCode);
        // A code never given a previous close has no report at all, which is different from a
        // stored 0: setPrevClose(code, 0) yields a report that holds 0.
        if (found == m_prevCloses.end()) {
            return nullptr;
        }
        auto report = std::make_shared<ItemReport>();
        report->setPrevclose(found->second);
        return report;
    }
    std::optional<std::string> securityTypeOfStockCode(const std::string&) const override {
        return std::nullopt;
    }
    bool hasFinanceDYOfStockCode(const std::string&) const override { return false; }
    bool hasLimitPricesOfStockCode(const std::string&) const override { return false; }

    // Reports are built anew at each lookup, so one handed out earlier keeps the value it was made
    // with.
    void setPrevClose(const std::string& code, float value) { m_prevCloses[code] = value; }
    size_t subscriberCount() const { return m_routes.count(); }
    // The subscribers of the frame's kind and code hear it, as the manager routes every reply and push.
    void deliver(const std::shared_ptr<VEZBaseResponse>& response) { m_routes.publish(response); }

    std::vector<std::shared_ptr<VEZQueryPageSnapShotRequest>> pageRequests() const {
        std::vector<std::shared_ptr<VEZQueryPageSnapShotRequest>> out;
        for (const auto& one : sent) {
            if (auto request = std::dynamic_pointer_cast<VEZQueryPageSnapShotRequest>(one.request)) {
                out.push_back(request);
            }
        }
        return out;
    }
    // "+code" for an open, "-code" for a close, in sending order.
    std::vector<std::string> channelRequests() const {
        std::vector<std::string> out;
        for (const auto& one : sent) {
            // Any action type other than kActionOpen is written with a minus sign.
            if (auto request = std::dynamic_pointer_cast<RDSREQUEST_ITEM_CHANNELRequest>(one.request)) {
                out.push_back(
                    (request->actionType() == RDSREQUEST_ITEM_CHANNELRequest::kActionOpen ? "+" : "-") +
                    request->itemcode());
            }
        }
        return out;
    }

    // Both request views are computed from this vector at each call, so clearing it between steps
    // restarts both of them.
    std::vector<Sent> sent;

private:
    std::map<std::string, float> m_prevCloses;
    std::shared_ptr<MarketChannelLeases> m_marketChannels = std::make_shared<MarketChannelLeases>(
        [this](int16_t channel, bool open, const std::shared_ptr<void>& sender) {
            // The weak pointer is taken when a channel changes, not when this member is
            // initialised: at that time no shared_ptr owns the object yet and weak_from_this()
            // would be empty.
            sendMarketChannelsThrough(weak_from_this())(channel, open, sender);
        });
    // The routes see the closes given to setPrevClose(), and null for a code without one.
    QuoteRoutes m_routes{[this](const std::string& code) { return itemReportOfStockCode(code); }};
};

using Frame = std::vector<uint8_t>;

// Writes the value's bit pattern lowest byte first by shifting, so the result does not depend on
// the host's byte order. For example int16_t 18002 is 0x4652 and is stored as 0x52, 0x46. T fixes
// the field width, so callers cast or brace the exact type; a type that is not 1, 2 or 4 bytes
// wide fails to compile in bit_cast.
template <class T>
void putLE(Frame& frame, size_t at, T value) {
    using Raw =
        std::conditional_t<sizeof(T) == 1, uint8_t, std::conditional_t<sizeof(T) == 2, uint16_t, uint32_t>>;
    const Raw raw = std::bit_cast<Raw>(value);
    for (size_t i = 0; i < sizeof(T); ++i) {
        // at() throws when a field would run past the frame, so a wrong offset stops the test
        // instead of writing outside the vector.
        frame.at(at + i) = static_cast<uint8_t>(raw >> (8 * i));
    }
}

// Copies at most width bytes and writes no terminator or padding. The frame must already be
// zero-filled, and a text that fills the width has no zero byte after it.
inline void putText(Frame& frame, size_t at, std::string_view text, size_t width) {
    for (size_t i = 0; i < text.size() && i < width; ++i) {
        frame.at(at + i) = static_cast<uint8_t>(text[i]);
    }
}

struct Quote {
    std::string code;
    float prvClose = 0;
    float nominal = 0;
};

// A page reply 18002: the 86-byte head (int32 size 0, int16 type 4, int32 sortID 6, int8 order 10, int16
// pageFirst 11, int16 pageCount 13, uint8 byType 15, class name char[20] 16, group name char[50] 36), then
// one REPORT_SNAPSHOT_INTERNET of 139 bytes per row (date 0, time 4, code char[11] 8, previous close 19,
// open 23, high 27, low 31, last 35).
inline std::shared_ptr<VEZQueryPageSnapShotResponse> pageReply(const std::vector<Quote>& quotes) {
    // Head fields not written below, such as pageFirst at 11 and the group name at 36, stay zero.
    Frame frame(86, 0);
    putLE(frame, 4, int16_t{18002});
    putLE(frame, 6, int32_t{-1});
    putLE(frame, 10, int8_t{1});
    // The count has to agree with the rows appended below; an empty list gives a bare 86-byte head
    // with count 0.
    putLE(frame, 13, static_cast<int16_t>(quotes.size()));
    putLE(frame, 15, uint8_t{2});
    putText(frame, 16, "custom", 20);
    for (const auto& quote : quotes) {
        Frame row(139, 0);
        putLE(row, 0, int32_t{20261217});
        putLE(row, 4, int32_t{93000});
        putText(row, 8, quote.code, 11);
        putLE(row, 19, quote.prvClose);
        // A Quote sets just two distinct prices: the open repeats the previous close, and high and
        // low repeat the last. {"A000001", 8.0f, 8.5f} puts 8.0 at 19 and 23, and 8.5 at 27, 31
        // and 35.
        putLE(row, 23, quote.prvClose);
        putLE(row, 27, quote.nominal);
        putLE(row, 31, quote.nominal);
        putLE(row, 35, quote.nominal);
        frame.insert(frame.end(), row.begin(), row.end());
    }
    // Written last because the total is known once the rows are in: two quotes give 86 + 2 * 139 =
    // 364.
    putLE(frame, 0, static_cast<int32_t>(frame.size()));
    return VEZQueryPageSnapShotResponse::objectWithData(frame);
}

// The item pushes: int32 length 0, int16 type 4, int32 date 6, int32 time 10, code char[11] 14, then the
// push's own fields from 25.
inline Frame itemHead(int16_t type, std::string_view code, size_t size) {
    // The size must reach at least 25, where an 11-character code ends; the pushes below pass 25 +
    // 2 + 4 = 31 and 25 + 3 * 4 = 37.
    Frame frame(size, 0);
    putLE(frame, 0, static_cast<int32_t>(size));
    putLE(frame, 4, type);
    putLE(frame, 6, int32_t{20261217});
    putLE(frame, 10, int32_t{100000});
    putText(frame, 14, code, 11);
    return frame;
}

// 11007, 31 bytes: valType int16 25, value float 27.
inline std::shared_ptr<VEZ_TTFRAME_DATA_FLOAT_Response> floatPush(std::string_view code, int16_t valType,
                                                                  float value) {
    Frame frame = itemHead(11007, code, 31);
    putLE(frame, 25, valType);
    putLE(frame, 27, value);
    return VEZ_TTFRAME_DATA_FLOAT_Response::objectWithData(frame);
}

// 11011, 37 bytes: last 25, volume 29, turnover 33.
inline std::shared_ptr<VEZ_TTFRAME_DATA_LASTSNAPSHOT> lastSnapshotPush(std::string_view code, float nominal) {
    Frame frame = itemHead(11011, code, 37);
    // Volume and turnover keep the zeros of the new frame.
    putLE(frame, 25, nominal);
    return VEZ_TTFRAME_DATA_LASTSNAPSHOT::objectWithData(frame);
}

}  // namespace kq::test::pane
