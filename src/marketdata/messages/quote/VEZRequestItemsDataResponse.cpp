#include "marketdata/messages/quote/VEZRequestItemsDataResponse.h"

#include "marketdata/messages/quote/RDSEXTDATA_IN_TELETEXTResponse.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BROKERSLISTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_CASResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_IEPVResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_POSResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_VCMResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"

#include <mutex>

namespace kq {

namespace {

std::mutex& moneyFlowClassMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<VEZResponseClass>& moneyFlowClassStorage() {  // guarded by moneyFlowClassMutex()
    static std::optional<VEZResponseClass> responseClass;
    return responseClass;
}

}  // namespace

void VEZRequestItemsDataResponse::setMoneyFlowItemHistoryClass(
    std::optional<VEZResponseClass> responseClass) {
    std::lock_guard<std::mutex> lock(moneyFlowClassMutex());
    moneyFlowClassStorage() = std::move(responseClass);
}

std::optional<VEZResponseClass> VEZRequestItemsDataResponse::moneyFlowItemHistoryClass() {
    std::lock_guard<std::mutex> lock(moneyFlowClassMutex());
    return moneyFlowClassStorage();
}

std::shared_ptr<VEZRequestItemsDataResponse> VEZRequestItemsDataResponse::objectWithData(ByteView frame,
                                                                                         int32_t dataType) {
    using Request = RDSREQUESTITEMSDATAHEADRequest;
    auto holder = std::make_shared<VEZRequestItemsDataResponse>();
    switch (dataType) {
    case Request::ITEMSDATATYPE_BROKERS_LIST_BID:
    case Request::ITEMSDATATYPE_BROKERS_LIST_ASK:
        holder->setMRDSTTFRAME_DATA_BROKERSLISTResponse(
            RDSTTFRAME_DATA_BROKERSLISTResponse::objectWithData(frame));
        break;
    case Request::ITEMSDATATYPE_MESSAGE_IN_TELETXT:
        holder->setMRDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse(
            RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse::objectWithData(frame));
        break;
    case Request::ITEMSDATATYPE_EXTDATA_IN_TELETXT:
        holder->setMRDSEXTDATA_IN_TELETEXTResponse(RDSEXTDATA_IN_TELETEXTResponse::objectWithData(frame));
        break;
    case Request::ITEMSDATATYPE_REPORTSNAPSHOT_L10:
        holder->setMRDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response(
            RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::objectWithData(frame));
        break;
    case Request::ITEMSDATATYPE_NIGHTTRADEDATA:
        holder->setMRDSTTFRAME_DATA_NIGHTTRADEResponse(
            RDSTTFRAME_DATA_NIGHTTRADEResponse::objectWithData(frame));
        break;
    case Request::ITEMSDATATYPE_ZQXX:
        holder->setMRDSTTFRAME_DATA_ZQXXResponse(RDSTTFRAME_DATA_ZQXXResponse::objectWithData(frame));
        break;
    case Request::ITEMSDATATYPE_CAS:
        holder->setMRDSTTFRAME_DATA_CASResponse(RDSTTFRAME_DATA_CASResponse::objectWithData(frame));
        break;
    case Request::ITEMSDATATYPE_VCM:
        holder->setMRDSTTFRAME_DATA_VCMResponse(RDSTTFRAME_DATA_VCMResponse::objectWithData(frame));
        break;
    case Request::ITEMSDATATYPE_IEPV:
        holder->setMRDSTTFRAME_DATA_IEPVResponse(RDSTTFRAME_DATA_IEPVResponse::objectWithData(frame));
        break;
    case Request::ITEMSDATATYPE_POS:
        holder->setMRDSTTFRAME_DATA_POSResponse(RDSTTFRAME_DATA_POSResponse::objectWithData(frame));
        break;
    case Request::ITEMSDATATYPE_MONEYFLOW_ITEM_HISTORY:
        if (const auto responseClass = moneyFlowItemHistoryClass();
            responseClass && responseClass->objectWithData) {
            holder->setMRDSMONEYFLOW_ITEM_HISTORYResponse(responseClass->objectWithData(frame));
        }
        break;
    default:
        // 10 (money-flow history of 12014) and 26 (after-hours, which arrives through the protocol parser)
        // have no holder, nor has any data type outside the table.
        return nullptr;
    }
    return holder;
}

}  // namespace kq
