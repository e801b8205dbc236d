#pragma once

#include "foundation/CvDataModel.h"
#include "http/Response.h"

namespace kq {

// The configuration-version reply: its "data" (already decrypted) is the update record.
class ResponseCv : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const CvDataModel& data() const { return m_data; }

private:
    CvDataModel m_data;
};

}  // namespace kq
