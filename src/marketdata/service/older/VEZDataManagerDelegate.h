#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kq {

class ItemReport;
class ItemTradeTick;
class RDSTTFRAME_DATA_BID_ASK_10Response;
class RDSTTFRAME_DATA_BID_ASK_1Response;
class RDSTTFRAME_DATA_BID_ASK_5_EXTResponse;
class RDSTTFRAME_DATA_NIGHTTRADEResponse;
class RDSTTFRAME_DATA_ZQXXResponse;
class VEZBaseResponse;
class VEZItemBrokersListResponse;
class VEZ_NightTrade_Status_Response;
class VEZ_TTFRAME_DATA_DOUBLE_Response;
class VEZ_TTFRAME_DATA_FLOAT_Response;
class VEZ_TTFRAME_DATA_INT_Response;
class VEZ_TTFRAME_DATA_LASTSNAPSHOT;
class VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response;
class VEZ_VAZFrame_PushItemData;

// What a subscriber of the older data manager hears. Every callback is optional (empty by default) and runs
// on
// the main thread. Replies and pushes carry no request identity: a subscriber gets whatever arrives for the
// codes it registered and keeps what it wants.
class VEZDataManagerDelegate {
public:
    using Report = std::shared_ptr<ItemReport>;
    using Tick = std::shared_ptr<ItemTradeTick>;
    using TickList = std::vector<Tick>;

    virtual ~VEZDataManagerDelegate() = default;

    virtual void onReceiveTickData(const TickList& /*ticks*/, const std::string& /*stockCode*/) {}
    virtual void onReceiveNewTickData(const Tick& /*tick*/, float /*prevClose*/,
                                      const std::string& /*stockCode*/) {}
    virtual void onReceiveL10Data(const Report& /*report*/, const std::string& /*stockCode*/) {}
    virtual void onReceiveLastSnapShot(const Report& /*report*/, const std::string& /*stockCode*/) {}
    virtual void onReceiveBrokerList(const std::shared_ptr<VEZItemBrokersListResponse>& /*list*/,
                                     const std::string& /*stockCode*/) {}
    virtual void onReceiveTTFRAME_DATA_BID_ASK_1(const std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_1Response>&,
                                                 float /*prevClose*/, const std::string& /*stockCode*/) {}
    virtual void onReceiveTTFRAME_DATA_BID_ASK_5_EXT(
        const std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse>&, float /*prevClose*/,
        const std::string& /*stockCode*/) {}
    virtual void onReceiveTTFRAME_DATA_BID_ASK_10(const std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_10Response>&,
                                                  float /*prevClose*/, const std::string& /*stockCode*/) {}
    virtual void onReceiveTTFRAME_DATA_SHARE_TURNOVER(
        const std::shared_ptr<VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response>&, float /*prevClose*/,
        const std::string& /*stockCode*/) {}
    virtual void onReceiveTTFRAME_DATA_LASTSNAPSHOT(const std::shared_ptr<VEZ_TTFRAME_DATA_LASTSNAPSHOT>&,
                                                    float /*prevClose*/, const std::string& /*stockCode*/) {}
    virtual void onReceiveTTFRAME_DATA_DOUBLE(const std::shared_ptr<VEZ_TTFRAME_DATA_DOUBLE_Response>&,
                                              float /*prevClose*/, const std::string& /*stockCode*/) {}
    virtual void onReceiveTTFRAME_DATA_FLOAT(const std::shared_ptr<VEZ_TTFRAME_DATA_FLOAT_Response>&,
                                             float /*prevClose*/, const std::string& /*stockCode*/) {}
    virtual void onReceiveTTFRAME_DATA_INT(const std::shared_ptr<VEZ_TTFRAME_DATA_INT_Response>&,
                                           float /*prevClose*/, const std::string& /*stockCode*/) {}
    virtual void onReceiveTTFRAME_DATA_ZQXX(const std::shared_ptr<RDSTTFRAME_DATA_ZQXXResponse>&,
                                            const std::string& /*stockCode*/) {}
    virtual void onReceiveComboSeries_PushItemData(const std::shared_ptr<VEZ_VAZFrame_PushItemData>&,
                                                   float /*prevClose*/, const std::string& /*stockCode*/) {}
    virtual void onReceiveTTFRAME_DATA_NIGHTTRADE(const std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse>&,
                                                  float /*prevClose*/, const std::string& /*stockCode*/) {}
    virtual void onReceiveTTFRAME_DATA_NightTrade_Status(
        const std::shared_ptr<VEZ_NightTrade_Status_Response>&) {}
    // A one-shot listener's reply.
    virtual void onReceiveResponse(const std::shared_ptr<VEZBaseResponse>& /*response*/) {}
};

}  // namespace kq
