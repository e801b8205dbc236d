#pragma once

#include <cstdint>

#include "net/FrameConstants.h"

namespace kq {

// Message types the transport itself knows.
inline constexpr int16_t kFrameTypeBundle = 100;  // body is one zlib stream holding a whole inner frame
inline constexpr int16_t kFrameTypePing = 10012;  // keep-alive, body int32 0
inline constexpr int16_t kFrameTypeSpeedProbe = 19001;
inline constexpr int16_t kFrameTypeSpeedReport = 19002;
inline constexpr int16_t kFrameTypeSpeedReply = 19003;

// Pushes the proxy hands each to its own delegate operation.
inline constexpr int16_t kFrameTypeFloatPush = 11007;
inline constexpr int16_t kFrameTypeDoublePush = 11008;
inline constexpr int16_t kFrameTypeShareTurnoverPush = 11010;
inline constexpr int16_t kFrameTypeLastSnapshotPush = 11011;
inline constexpr int16_t kFrameTypeBidAsk1Push = 11012;
inline constexpr int16_t kFrameTypeBidAsk5Push = 11013;
inline constexpr int16_t kFrameTypeBrokersListPush = 11018;
inline constexpr int16_t kFrameTypeBidAsk5ExtPush = 11022;
inline constexpr int16_t kFrameTypeIntPush = 11023;
inline constexpr int16_t kFrameTypeTradeTickPush = 11040;
inline constexpr int16_t kFrameTypeBidAsk10Push = 11041;
inline constexpr int16_t kFrameTypeIndexDataPush = 13003;
inline constexpr int16_t kFrameTypeIndexElementPush = 13006;
inline constexpr int16_t kFrameTypeComboPush = 19034;

// Frames the connection has no use for.
inline constexpr int16_t kFrameTypeIgnored = 10013;
inline constexpr int16_t kFrameTypeFileUpdate = 11081;

// Forced log-outs and notices, which the data service handles as they stand.
inline constexpr int16_t kFrameTypeTradingStatus = 11047;
inline constexpr int16_t kFrameTypeGuestLogout = 11084;
inline constexpr int16_t kFrameTypeNotice = 11096;
inline constexpr int16_t kFrameTypeLogoutNotice = 11102;
inline constexpr int16_t kFrameTypeLogout = 30004;

// The frames of a file with its time: its head, its body and its end, which the reply of the head joins.
inline constexpr int16_t kFrameTypeFileWithTimeHead = 10015;
inline constexpr int16_t kFrameTypeFileWithTimeBody = 10016;
inline constexpr int16_t kFrameTypeFileWithTimeEnd = 10017;

// Replies of the legacy session that come in several frames.
inline constexpr int16_t kFrameTypeItemHistory = 10009;
inline constexpr int16_t kFrameTypeMinuteBars = 11001;
inline constexpr int16_t kFrameTypeDayBars = 11003;
inline constexpr int16_t kFrameTypeTodayTicks = 11036;
inline constexpr int16_t kFrameTypeCustomBlkBegin = 30071;
inline constexpr int16_t kFrameTypeCustomBlkGroup = 30072;

}  // namespace kq
