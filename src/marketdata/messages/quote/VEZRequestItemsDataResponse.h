#pragma once

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/base/VEZResponseClass.h"
#include "platform/Bytes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace kq {

class RDSEXTDATA_IN_TELETEXTResponse;
class RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response;
class RDSTTFRAME_DATA_BROKERSLISTResponse;
class RDSTTFRAME_DATA_CASResponse;
class RDSTTFRAME_DATA_IEPVResponse;
class RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse;
class RDSTTFRAME_DATA_NIGHTTRADEResponse;
class RDSTTFRAME_DATA_POSResponse;
class RDSTTFRAME_DATA_VCMResponse;
class RDSTTFRAME_DATA_ZQXXResponse;

// What the legacy session hands back for an items-data request: the awaited frame parsed by the reply
// class of the request's data type, kept in that data type's member. The holder's own type, result and
// msg stay unset; at most one member is set.
class VEZRequestItemsDataResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZRequestItemsDataResponse";

    // A holder with the member of `dataType` set to what its reply class makes of the whole frame (null
    // when that class refuses it); null for a data type the holder does not parse (10, 26 and any outside
    // the items-data table). The frame's type is left to the member classes.
    static std::shared_ptr<VEZRequestItemsDataResponse> objectWithData(ByteView frame, int32_t dataType);

    // The item money-flow history reply (data type 21) belongs to the history messages, which sit above
    // this library: they install its class here at start-up. Until then data type 21 gives a holder with
    // an empty member.
    static void setMoneyFlowItemHistoryClass(std::optional<VEZResponseClass> responseClass);
    static std::optional<VEZResponseClass> moneyFlowItemHistoryClass();

    const std::shared_ptr<RDSTTFRAME_DATA_BROKERSLISTResponse>& mRDSTTFRAME_DATA_BROKERSLISTResponse() const {
        return m_RDSTTFRAME_DATA_BROKERSLISTResponse;
    }
    void setMRDSTTFRAME_DATA_BROKERSLISTResponse(std::shared_ptr<RDSTTFRAME_DATA_BROKERSLISTResponse> reply) {
        m_RDSTTFRAME_DATA_BROKERSLISTResponse = std::move(reply);
    }
    const std::shared_ptr<RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse>&
    mRDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse() const {
        return m_RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse;
    }
    void setMRDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse(
        std::shared_ptr<RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse> reply) {
        m_RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse = std::move(reply);
    }
    // An RDSMONEYFLOW_ITEM_HISTORYResponse of the history messages (cast it there).
    const std::shared_ptr<VEZBaseResponse>& mRDSMONEYFLOW_ITEM_HISTORYResponse() const {
        return m_RDSMONEYFLOW_ITEM_HISTORYResponse;
    }
    void setMRDSMONEYFLOW_ITEM_HISTORYResponse(std::shared_ptr<VEZBaseResponse> reply) {
        m_RDSMONEYFLOW_ITEM_HISTORYResponse = std::move(reply);
    }
    const std::shared_ptr<RDSEXTDATA_IN_TELETEXTResponse>& mRDSEXTDATA_IN_TELETEXTResponse() const {
        return m_RDSEXTDATA_IN_TELETEXTResponse;
    }
    void setMRDSEXTDATA_IN_TELETEXTResponse(std::shared_ptr<RDSEXTDATA_IN_TELETEXTResponse> reply) {
        m_RDSEXTDATA_IN_TELETEXTResponse = std::move(reply);
    }
    const std::shared_ptr<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>&
    mRDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response() const {
        return m_RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response;
    }
    void setMRDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response(
        std::shared_ptr<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response> reply) {
        m_RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response = std::move(reply);
    }
    const std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse>& mRDSTTFRAME_DATA_NIGHTTRADEResponse() const {
        return m_RDSTTFRAME_DATA_NIGHTTRADEResponse;
    }
    void setMRDSTTFRAME_DATA_NIGHTTRADEResponse(std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> reply) {
        m_RDSTTFRAME_DATA_NIGHTTRADEResponse = std::move(reply);
    }
    const std::shared_ptr<RDSTTFRAME_DATA_ZQXXResponse>& mRDSTTFRAME_DATA_ZQXXResponse() const {
        return m_RDSTTFRAME_DATA_ZQXXResponse;
    }
    void setMRDSTTFRAME_DATA_ZQXXResponse(std::shared_ptr<RDSTTFRAME_DATA_ZQXXResponse> reply) {
        m_RDSTTFRAME_DATA_ZQXXResponse = std::move(reply);
    }
    const std::shared_ptr<RDSTTFRAME_DATA_CASResponse>& mRDSTTFRAME_DATA_CASResponse() const {
        return m_RDSTTFRAME_DATA_CASResponse;
    }
    void setMRDSTTFRAME_DATA_CASResponse(std::shared_ptr<RDSTTFRAME_DATA_CASResponse> reply) {
        m_RDSTTFRAME_DATA_CASResponse = std::move(reply);
    }
    const std::shared_ptr<RDSTTFRAME_DATA_POSResponse>& mRDSTTFRAME_DATA_POSResponse() const {
        return m_RDSTTFRAME_DATA_POSResponse;
    }
    void setMRDSTTFRAME_DATA_POSResponse(std::shared_ptr<RDSTTFRAME_DATA_POSResponse> reply) {
        m_RDSTTFRAME_DATA_POSResponse = std::move(reply);
    }
    const std::shared_ptr<RDSTTFRAME_DATA_VCMResponse>& mRDSTTFRAME_DATA_VCMResponse() const {
        return m_RDSTTFRAME_DATA_VCMResponse;
    }
    void setMRDSTTFRAME_DATA_VCMResponse(std::shared_ptr<RDSTTFRAME_DATA_VCMResponse> reply) {
        m_RDSTTFRAME_DATA_VCMResponse = std::move(reply);
    }
    const std::shared_ptr<RDSTTFRAME_DATA_IEPVResponse>& mRDSTTFRAME_DATA_IEPVResponse() const {
        return m_RDSTTFRAME_DATA_IEPVResponse;
    }
    void setMRDSTTFRAME_DATA_IEPVResponse(std::shared_ptr<RDSTTFRAME_DATA_IEPVResponse> reply) {
        m_RDSTTFRAME_DATA_IEPVResponse = std::move(reply);
    }

private:
    std::shared_ptr<RDSTTFRAME_DATA_BROKERSLISTResponse> m_RDSTTFRAME_DATA_BROKERSLISTResponse;
    std::shared_ptr<RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse>
        m_RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse;
    std::shared_ptr<VEZBaseResponse> m_RDSMONEYFLOW_ITEM_HISTORYResponse;
    std::shared_ptr<RDSEXTDATA_IN_TELETEXTResponse> m_RDSEXTDATA_IN_TELETEXTResponse;
    std::shared_ptr<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>
        m_RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response;
    std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> m_RDSTTFRAME_DATA_NIGHTTRADEResponse;
    std::shared_ptr<RDSTTFRAME_DATA_ZQXXResponse> m_RDSTTFRAME_DATA_ZQXXResponse;
    std::shared_ptr<RDSTTFRAME_DATA_CASResponse> m_RDSTTFRAME_DATA_CASResponse;
    std::shared_ptr<RDSTTFRAME_DATA_POSResponse> m_RDSTTFRAME_DATA_POSResponse;
    std::shared_ptr<RDSTTFRAME_DATA_VCMResponse> m_RDSTTFRAME_DATA_VCMResponse;
    std::shared_ptr<RDSTTFRAME_DATA_IEPVResponse> m_RDSTTFRAME_DATA_IEPVResponse;
};

}  // namespace kq
