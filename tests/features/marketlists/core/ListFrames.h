#pragma once

// Frames the market-data server sends the lists, laid out field by field from the byte tables into a zeroed
// buffer, and parsed by the real reply classes: a mistake shared with the packers cannot hide here.

#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq::test::lists {

using Frame = std::vector<uint8_t>;

template <class T>
void putLE(Frame& frame, size_t at, T value) {
    using Raw = std::conditional_t<sizeof(T) == 1, uint8_t,
                                   std::conditional_t<sizeof(T) == 2, uint16_t, uint32_t>>;
    const Raw raw = std::bit_cast<Raw>(value);
    for (size_t i = 0; i < sizeof(T); ++i) {
        frame.at(at + i) = static_cast<uint8_t>(raw >> (8 * i));
    }
}

inline void putText(Frame& frame, size_t at, std::string_view text, size_t width) {
    for (size_t i = 0; i < text.size() && i < width; ++i) {
        frame.at(at + i) = static_cast<uint8_t>(text[i]);
    }
}

// The echoed 86-byte head: int32 pkgSize 0, int16 type 4, int32 sortID 6, int8 cSort 10, int16 pageFirst 11,
// int16 pageCount 13, uint8 byType 15, then group code 16 and security type 17, or class name char[20] 16
// and group name char[50] 36.
struct Head {
    int32_t sortID = 16;
    bool ascending = false;
    int16_t pageFirst = 0;
    int16_t pageCount = 0;
    uint8_t byType = 1;
    uint8_t groupCode = 'E';
    uint8_t securityType = 'A';
    std::string className;
    std::string groupName;
};

struct Quote {
    std::string code;
    float prvClose = 0;
    float nominal = 0;
    float high = 0;
    float low = 0;
    float share = 0;
    float turnover = 0;
    std::string name;  // not on the wire: the security master gives names
};

// A page reply 18018: the head, then per row REPORT_SNAPSHOT_INTERNET (139 bytes: date 0, time 4, code 8,
// previous close 19, open 23, high 27, low 31, last 35, volume 39, turnover 43) and INTERNET_EXT3 (36).
inline Frame pageReplyFrame(const Head& head, const std::vector<Quote>& quotes) {
    Frame frame(86, 0);
    putLE(frame, 4, int16_t{18018});
    putLE(frame, 6, head.sortID);
    putLE(frame, 10, static_cast<int8_t>(head.ascending ? 1 : 0));
    putLE(frame, 11, head.pageFirst);
    putLE(frame, 13, static_cast<int16_t>(quotes.size()));
    putLE(frame, 15, head.byType);
    if (head.byType == 2) {
        putText(frame, 16, head.className, 20);
        putText(frame, 36, head.groupName, 50);
    } else {
        putLE(frame, 16, head.groupCode);
        putLE(frame, 17, head.securityType);
        if (!head.className.empty()) {  // Taiwan: "WA" over the group code, then the type
            putText(frame, 16, head.className, 20);
            putLE(frame, 17, head.securityType);
        }
    }
    for (const auto& quote : quotes) {
        Frame row(139 + 36, 0);
        putLE(row, 0, int32_t{20261217});
        putLE(row, 4, int32_t{93000});
        putText(row, 8, quote.code, 11);
        putLE(row, 19, quote.prvClose);
        putLE(row, 23, quote.prvClose);
        putLE(row, 27, quote.high);
        putLE(row, 31, quote.low);
        putLE(row, 35, quote.nominal);
        putLE(row, 39, quote.share);
        putLE(row, 43, quote.turnover);
        frame.insert(frame.end(), row.begin(), row.end());
    }
    putLE(frame, 0, static_cast<int32_t>(frame.size()));
    return frame;
}

// A head whose row count is not the number of rows that follow (the server's count for a short page).
inline Frame withHeadCount(Frame frame, int16_t count) {
    putLE(frame, 13, count);
    return frame;
}

inline std::shared_ptr<VEZQueryPageSnapShotResponse> pageReply(const Head& head,
                                                               const std::vector<Quote>& quotes) {
    return VEZQueryPageSnapShotResponse::objectWithData(pageReplyFrame(head, quotes));
}

// The item pushes: int32 length 0, int16 type 4, int32 date 6, int32 time 10, code char[11] 14, then the
// push's own fields from 25.
inline Frame itemHead(int16_t type, std::string_view code, size_t size) {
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
inline std::shared_ptr<VEZ_TTFRAME_DATA_LASTSNAPSHOT> lastSnapshotPush(std::string_view code, float nominal,
                                                                      float share, float turnover) {
    Frame frame = itemHead(11011, code, 37);
    putLE(frame, 25, nominal);
    putLE(frame, 29, share);
    putLE(frame, 33, turnover);
    return VEZ_TTFRAME_DATA_LASTSNAPSHOT::objectWithData(frame);
}

// 11010, 33 bytes: volume 25, turnover 29.
inline std::shared_ptr<VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response> shareTurnoverPush(std::string_view code,
                                                                                   float share, float turnover) {
    Frame frame = itemHead(11010, code, 33);
    putLE(frame, 25, share);
    putLE(frame, 29, turnover);
    return VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::objectWithData(frame);
}

// Hex of bytes, for byte-exact comparisons.
inline std::string hex(const std::vector<uint8_t>& bytes) {
    static const char* const kDigits = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

}  // namespace kq::test::lists
