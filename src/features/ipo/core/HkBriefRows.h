#pragma once

#include "features/ipo/core/ANewStockInstitutioninfoModel.h"
#include "features/ipo/core/ResponseNewStockBrief.h"

#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The rows of a Hong Kong brief in the detail table: issuance, company, management and cornerstone
// investors, each section under its heading row and left out when its part of the reply is missing. A
// composed value (range, period, fee, multiple, one-lot rate, percentage) is empty when one of its parts is
// missing, so that the cell shows "--".
class HkBriefRows {
public:
    static std::vector<ANewStockInstitutioninfoModel> rows(const NewStockBriefDataModel& data);

    static std::vector<ANewStockInstitutioninfoModel> issuanceRows(const IssuanceinfoModel& info);
    static std::vector<ANewStockInstitutioninfoModel> companyRows(const InstitutioninfoModel& info);
    static std::vector<ANewStockInstitutioninfoModel> managerRows(const std::vector<ManagerinfoModel>& list);
    static std::vector<ANewStockInstitutioninfoModel> investorRows(
        const std::vector<InvestorinfoModel>& list);

    // "2020/06/29-2020/07/03" from the reply's "yyyy-MM-dd HH:mm:ss" texts; empty when either does not read.
    static std::string periodText(const std::optional<IpodateBriefModel>& period);
};

}  // namespace kq
