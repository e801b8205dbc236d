#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// Extended index data, 65 bytes, the same for the replies 13002 (index data) and 13005 (member counts) and
// for their pushes 13003 and 13006: the code, seven float32 indicators and five int32 counts, all passed
// through unscaled. Consumers of a member-count frame take only the three member counts.
class RESPONSEIndexDataExt : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RESPONSEIndexDataExt";
    static constexpr size_t kSize = 65;
    static constexpr int16_t kIndexDataType = 13002;
    static constexpr int16_t kIndexDataPushType = 13003;
    static constexpr int16_t kElementDataType = 13005;
    static constexpr int16_t kElementDataPushType = 13006;

    // Null under 65 bytes; bytes after the 65th are ignored, and the type is not looked at.
    static std::shared_ptr<RESPONSEIndexDataExt> objectWithData(ByteView frame);

    // Empty when the code field is not UTF-8; the values are still set.
    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }
    float fshiying() const { return m_fshiying; }  // price/earnings ratio
    void setFshiying(float value) { m_fshiying = value; }
    float fliangbi() const { return m_fliangbi; }  // volume ratio
    void setFliangbi(float value) { m_fliangbi = value; }
    float fhuanshou() const { return m_fhuanshou; }  // turnover rate
    void setFhuanshou(float value) { m_fhuanshou = value; }
    float fshiziall() const { return m_fshiziall; }  // total market value
    void setFshiziall(float value) { m_fshiziall = value; }
    float fshijinglv() const { return m_fshijinglv; }  // price/book ratio
    void setFshijinglv(float value) { m_fshijinglv = value; }
    float fWeibi() const { return m_fWeibi; }  // order ratio
    void setFWeibi(float value) { m_fWeibi = value; }
    float fweicha() const { return m_fweicha; }  // order difference
    void setFweicha(float value) { m_fweicha = value; }
    int32_t nzongbi() const { return m_nzongbi; }
    void setNzongbi(int32_t value) { m_nzongbi = value; }
    int32_t nmembernum() const { return m_nmembernum; }
    void setNmembernum(int32_t value) { m_nmembernum = value; }
    int32_t nShangzhang() const { return m_nShangzhang; }  // rising members
    void setNShangzhang(int32_t value) { m_nShangzhang = value; }
    int32_t nPingPan() const { return m_nPingPan; }  // unchanged members
    void setNPingPan(int32_t value) { m_nPingPan = value; }
    int32_t nXiadie() const { return m_nXiadie; }  // falling members
    void setNXiadie(int32_t value) { m_nXiadie = value; }

private:
    std::string m_itemCode;
    float m_fshiying = 0;
    float m_fliangbi = 0;
    float m_fhuanshou = 0;
    float m_fshiziall = 0;
    float m_fshijinglv = 0;
    float m_fWeibi = 0;
    float m_fweicha = 0;
    int32_t m_nzongbi = 0;
    int32_t m_nmembernum = 0;
    int32_t m_nShangzhang = 0;
    int32_t m_nPingPan = 0;
    int32_t m_nXiadie = 0;
};

}  // namespace kq
