#include "marketdata/transport/KQProtocolParser.h"

#include "marketdata/transport/KQProtocolParserDelegate.h"
#include "marketdata/transport/MarketDataFrame.h"
#include "marketdata/transport/TransportConstants.h"
#include "marketdata/transport/VEZBaseResponse.h"
#include "marketdata/transport/KQClassifyNews_TodayResponse.h"
#include "marketdata/transport/RDSEXTDATA_IN_TELETEXTResponse.h"
#include "marketdata/transport/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/transport/RDSMONEYFLOW_ITEM_HISTORYResponse.h"
#include "marketdata/transport/RDSSD_QueryBrokerAllItemsResponse.h"
#include "marketdata/transport/RDSSD_QueryBrokerResponse.h"
#include "marketdata/transport/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/transport/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/transport/RDSTTFRAME_DATA_BID_ASK_5_EXTResponse.h"
#include "marketdata/transport/RDSTTFRAME_DATA_CASResponse.h"
#include "marketdata/transport/RDSTTFRAME_DATA_IEPVResponse.h"
#include "marketdata/transport/RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse.h"
#include "marketdata/transport/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/transport/RDSTTFRAME_DATA_POSResponse.h"
#include "marketdata/transport/RDSTTFRAME_DATA_VCMResponse.h"
#include "marketdata/transport/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/transport/RESPONSEIndexDataExt.h"
#include "marketdata/transport/VEZBrokerTradeTodayResponse.h"
#include "marketdata/transport/VEZDownloadCustomBlkResponse.h"
#include "marketdata/transport/VEZItemBrokersListResponse.h"
#include "marketdata/transport/VEZItemHisDataDayResponse.h"
#include "marketdata/transport/VEZItemHisDataMinuteResponse.h"
#include "marketdata/transport/VEZItemHistoryDataResponse.h"
#include "marketdata/transport/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/transport/VEZQueryBrokerSearchResponse.h"
#include "marketdata/transport/VEZQueryPageMarketStateResponse.h"
#include "marketdata/transport/VEZQueryPageSnapShotAHNewResponse.h"
#include "marketdata/transport/VEZQueryPageSnapShotResponse.h"
#include "marketdata/transport/VEZRankingResponse.h"
#include "marketdata/transport/VEZUploadCustomBlkResponse.h"
#include "marketdata/transport/VEZ_ComboSeries_QueryItemSnapshot_Response.h"
#include "marketdata/transport/VEZ_ITEM_PROPS_Response.h"
#include "marketdata/transport/VEZ_MF_QueryMarketOL_Ext_Response.h"
#include "marketdata/transport/VEZ_NightTrade_Status_Response.h"
#include "marketdata/transport/VEZ_QueryIndexContribution_Ext_Response.h"
#include "marketdata/transport/VEZ_QueryMarketMF_SUMResponse.h"
#include "marketdata/transport/VEZ_RelationSetting_Response.h"
#include "marketdata/transport/VEZ_SnapshotAfterHourTradeInfoResponse.h"
#include "marketdata/transport/VEZ_TTFRAME_DATA_DOUBLE_Response.h"
#include "marketdata/transport/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/transport/VEZ_TTFRAME_DATA_INT_Response.h"
#include "marketdata/transport/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/transport/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/transport/VEZ_VAZFrame_PushItemData.h"
#include "marketdata/transport/VEZ_WarrantSearch_Response.h"
#include "platform/Log.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace kq {
namespace {

// Frames the connection has no use for.
bool isIgnoredType(int16_t type) {
    return type == 10013 || type == 11013 || type == 11081;
}

// Forced log-out (30004, and 11084 with its guest records) and notices (11096, 11102): the data service
// handles them as they stand.
bool isControlType(int16_t type) {
    return type == 11084 || type == 11096 || type == 11102 || type == 30004;
}

// The inflate buffer grows by twice the compressed size, within these bounds.
constexpr size_t kInflateStep = 4096;
constexpr size_t kInflateMaxStep = size_t{1} << 24;

ByteView bodyOf(ByteView frame) {
    return frame.size() > kFrameHeadSize ? frame.subspan(kFrameHeadSize) : ByteView();
}

}  // namespace

const KQProtocolParser::Tables& KQProtocolParser::Tables::standard() {
    static const Tables tables{
        {
        {10009, VEZResponseClass::of<VEZItemHistoryDataResponse>()},
        {10025, VEZResponseClass::of<KQClassifyNews_TodayResponse>()},
        {11001, VEZResponseClass::of<VEZItemHisDataMinuteResponse>()},
        {11003, VEZResponseClass::of<VEZItemHisDataDayResponse>()},
        {11036, VEZResponseClass::of<VEZItemTodayTradeTicksExtResponse>()},
        {30071, VEZResponseClass::of<VEZDownloadCustomBlkResponse>()},
        {30072, VEZResponseClass::of<VEZDownloadCustomBlkResponse>()},
        },
        {
        {10020, VEZResponseClass::of<KQClassifyNews_TodayResponse>()},
        {10049, VEZResponseClass::of<VEZ_NightTrade_Status_Response>()},
        {10095, VEZResponseClass::of<VEZ_SnapshotAfterHourTradeInfoResponse>()},
        {11073, VEZResponseClass::of<VEZ_SnapshotAfterHourTradeInfoResponse>()},
        {11007, VEZResponseClass::of<VEZ_TTFRAME_DATA_FLOAT_Response>()},
        {11008, VEZResponseClass::of<VEZ_TTFRAME_DATA_DOUBLE_Response>()},
        {11009, VEZResponseClass::of<RDSTTFRAME_DATA_BID_ASK_1Response>()},
        {11012, VEZResponseClass::of<RDSTTFRAME_DATA_BID_ASK_1Response>()},
        {11021, VEZResponseClass::of<RDSTTFRAME_DATA_BID_ASK_1Response>()},
        {11010, VEZResponseClass::of<VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response>()},
        {11011, VEZResponseClass::of<VEZ_TTFRAME_DATA_LASTSNAPSHOT>()},
        {11015, VEZResponseClass::of<VEZItemTodayTradeTicksExtResponse>()},
        {11040, VEZResponseClass::of<VEZItemTodayTradeTicksExtResponse>()},
        {11018, VEZResponseClass::of<VEZItemBrokersListResponse>()},
        {15050, VEZResponseClass::of<VEZItemBrokersListResponse>()},
        {11022, VEZResponseClass::of<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse>()},
        {11023, VEZResponseClass::of<VEZ_TTFRAME_DATA_INT_Response>()},
        {11024, VEZResponseClass::of<RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse>()},
        {11025, VEZResponseClass::of<RDSEXTDATA_IN_TELETEXTResponse>()},
        {11033, VEZResponseClass::of<VEZ_ITEM_PROPS_Response>()},
        {11037, VEZResponseClass::of<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>()},
        {11041, VEZResponseClass::of<RDSTTFRAME_DATA_BID_ASK_10Response>()},
        {11042, VEZResponseClass::of<RDSTTFRAME_DATA_NIGHTTRADEResponse>()},
        {11047, VEZResponseClass::of<RDSTTFRAME_DATA_ZQXXResponse>()},
        {11048, VEZResponseClass::of<RDSTTFRAME_DATA_CASResponse>()},
        {11049, VEZResponseClass::of<RDSTTFRAME_DATA_VCMResponse>()},
        {11060, VEZResponseClass::of<RDSTTFRAME_DATA_IEPVResponse>()},
        {11074, VEZResponseClass::of<RDSTTFRAME_DATA_POSResponse>()},
        {12030, VEZResponseClass::of<VEZ_MF_QueryMarketOL_Ext_Response>()},
        {12032, VEZResponseClass::of<VEZ_QueryMarketMF_SUMResponse>()},
        {12103, VEZResponseClass::of<RDSSD_QueryBrokerResponse>()},
        {12105, VEZResponseClass::of<RDSSD_QueryBrokerResponse>()},
        {12107, VEZResponseClass::of<RDSSD_QueryBrokerResponse>()},
        {12119, VEZResponseClass::of<RDSSD_QueryBrokerResponse>()},
        {12109, VEZResponseClass::of<VEZBrokerTradeTodayResponse>()},
        {12113, VEZResponseClass::of<VEZBrokerTradeTodayResponse>()},
        {12117, VEZResponseClass::of<VEZBrokerTradeTodayResponse>()},
        {12111, VEZResponseClass::of<RDSSD_QueryBrokerAllItemsResponse>()},
        {12123, VEZResponseClass::of<VEZ_QueryIndexContribution_Ext_Response>()},
        {12130, VEZResponseClass::of<RDSMONEYFLOW_ITEM_HISTORYResponse>()},
        {13002, VEZResponseClass::of<RESPONSEIndexDataExt>()},
        {13003, VEZResponseClass::of<RESPONSEIndexDataExt>()},
        {13005, VEZResponseClass::of<RESPONSEIndexDataExt>()},
        {13006, VEZResponseClass::of<RESPONSEIndexDataExt>()},
        {18002, VEZResponseClass::of<VEZQueryPageSnapShotResponse>()},
        {18016, VEZResponseClass::of<VEZQueryPageSnapShotResponse>()},
        {18018, VEZResponseClass::of<VEZQueryPageSnapShotResponse>()},
        {18020, VEZResponseClass::of<VEZQueryPageSnapShotResponse>()},
        {19006, VEZResponseClass::of<VEZQueryPageSnapShotResponse>()},
        {18006, VEZResponseClass::of<VEZRankingResponse>()},
        {18008, VEZResponseClass::of<VEZ_WarrantSearch_Response>()},
        {19008, VEZResponseClass::of<VEZQueryPageMarketStateResponse>()},
        {19012, VEZResponseClass::of<VEZQueryBrokerSearchResponse>()},
        {19033, VEZResponseClass::of<VEZ_ComboSeries_QueryItemSnapshot_Response>()},
        {19034, VEZResponseClass::of<VEZ_VAZFrame_PushItemData>()},
        {19036, VEZResponseClass::of<VEZQueryPageSnapShotAHNewResponse>()},
        {30076, VEZResponseClass::of<VEZUploadCustomBlkResponse>()},
        {30085, VEZResponseClass::of<VEZ_RelationSetting_Response>()},
        },
    };
    return tables;
}

KQProtocolParser::KQProtocolParser() : KQProtocolParser(Tables::standard()) {}

KQProtocolParser::KQProtocolParser(Tables tables) : m_tables(std::move(tables)) {}

std::shared_ptr<VEZBaseResponse> KQProtocolParser::parseData(ByteView frame, Bytes* rowData) {
    return parseFrame(frame, rowData, 0);
}

std::shared_ptr<VEZBaseResponse> KQProtocolParser::parseFrame(ByteView frame, Bytes* rowData, int depth) {
    if (frame.empty()) {
        return nullptr;
    }
    const int16_t type = MarketDataFrame::readHeadPadded(frame).type;
    if (responseClassOfType(type)) {
        parsePackageData(frame, type);
        return nullptr;
    }
    if (type == kFrameTypeBundle) {
        if (depth >= kMaxBundleDepth) {
            KQ_LOG_WARN("bundle nested deeper than {} levels dropped", kMaxBundleDepth);
            return nullptr;
        }
        const auto inner = unCompressPkgWithData(frame);
        if (!inner) {
            KQ_LOG_WARN("bundle of {} bytes does not inflate", frame.size());
            return nullptr;
        }
        return parseFrame(*inner, rowData, depth + 1);
    }
    if (isIgnoredType(type)) {
        return nullptr;
    }
    if (isControlType(type)) {
        onParserSpecialData(frame, type);
        return nullptr;
    }
    if (const auto responseClass = directResponseClassOfType(type)) {
        return responseClass->objectWithData(frame);
    }
    if (rowData) {
        rowData->assign(frame.begin(), frame.end());
    }
    return nullptr;
}

void KQProtocolParser::parsePackageData(ByteView frame, int16_t type) {
    const auto responseClass = responseClassOfType(type);
    if (!responseClass) {
        return;
    }
    std::shared_ptr<VEZBaseResponse> finished;
    {
        std::lock_guard lock(m_mutex);
        const std::string name(responseClass->name);
        auto& partial = m_classDic[name];
        if (!partial) {
            partial = responseClass->create();
            partial->setType(VEZBaseResponse::responseType2RightType(type));
        }
        if (!partial->appendData(frame)) {
            m_classDic.erase(name);
        } else if (partial->isFinished()) {
            finished = std::move(partial);
            m_classDic.erase(name);
        }
    }
    // Handed over outside the lock, so the delegate may feed the parser again.
    if (finished) {
        if (const auto target = delegate()) {
            target->onParserPackagedResponse(finished);
        }
    }
}

std::optional<VEZResponseClass> KQProtocolParser::responseClassOfType(int16_t type) const {
    const auto found = m_tables.packaged.find(type);
    return found == m_tables.packaged.end() ? std::nullopt : std::optional(found->second);
}

std::optional<VEZResponseClass> KQProtocolParser::directResponseClassOfType(int16_t type) const {
    const auto found = m_tables.direct.find(type);
    return found == m_tables.direct.end() ? std::nullopt : std::optional(found->second);
}

void KQProtocolParser::onParserSpecialData(ByteView frame, int16_t type) {
    if (const auto target = delegate()) {
        target->onParserSpecialData(Bytes(frame.begin(), frame.end()), type);
    }
}

std::optional<Bytes> KQProtocolParser::unCompressPkgWithData(ByteView frame) const {
    const ByteView body = bodyOf(frame);
    if (body.empty() || body.size() > std::numeric_limits<uInt>::max()) {
        return std::nullopt;
    }
    const size_t limit = maxInflatedSize();
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = const_cast<Bytef*>(body.data());
    stream.avail_in = static_cast<uInt>(body.size());
    Bytes out;
    int status = Z_OK;
    while (status == Z_OK) {
        const size_t used = out.size();
        if (used >= limit) {
            break;
        }
        const size_t step = std::clamp(body.size() * 2, kInflateStep, kInflateMaxStep);
        const size_t grow = std::min(step, limit - used);
        out.resize(used + grow);
        stream.next_out = out.data() + used;
        stream.avail_out = static_cast<uInt>(grow);
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(used + grow - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) {
            break;  // the stream stops short of its end
        }
        if (status == Z_BUF_ERROR) {
            status = Z_OK;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        return std::nullopt;
    }
    return out;
}

std::optional<Bytes> KQProtocolParser::unCompressPkgWithSystemZlib(ByteView frame) const {
    const ByteView body = bodyOf(frame);
    if (body.empty() || body.size() > std::numeric_limits<uLong>::max() / 5) {
        return std::nullopt;
    }
    Bytes out(body.size() * 5);
    uLongf outLength = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &outLength, body.data(), static_cast<uLong>(body.size())) != Z_OK) {
        return std::nullopt;
    }
    out.resize(outLength);
    return out;
}

void KQProtocolParser::clean() {
    std::lock_guard lock(m_mutex);
    m_classDic.clear();
}

std::shared_ptr<KQProtocolParserDelegate> KQProtocolParser::delegate() const {
    std::lock_guard lock(m_settingsMutex);
    return m_delegate.lock();
}

void KQProtocolParser::setDelegate(std::weak_ptr<KQProtocolParserDelegate> delegate) {
    std::lock_guard lock(m_settingsMutex);
    m_delegate = std::move(delegate);
}

std::map<std::string, std::shared_ptr<VEZBaseResponse>> KQProtocolParser::classDic() const {
    std::lock_guard lock(m_mutex);
    return m_classDic;
}

size_t KQProtocolParser::maxInflatedSize() const {
    std::lock_guard lock(m_settingsMutex);
    return m_maxInflatedSize;
}

void KQProtocolParser::setMaxInflatedSize(size_t bytes) {
    std::lock_guard lock(m_settingsMutex);
    m_maxInflatedSize = bytes;
}

}  // namespace kq
