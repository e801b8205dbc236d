#pragma once

#include "features/ipo/core/IpoParticipantModels.h"
#include "http/Response.h"

#include <optional>
#include <string>
#include <vector>

namespace kq {

struct IpodateBriefModel {
    std::optional<std::string> start;  // "yyyy-MM-dd HH:mm:ss"
    std::optional<std::string> end;

    static IpodateBriefModel fromJson(const nlohmann::json& object);
};

struct IpopriceBriefModel {
    std::optional<double> ceiling;
    std::optional<double> floor;

    static IpopriceBriefModel fromJson(const nlohmann::json& object);
};

// The offer details of a Hong Kong new stock.
struct IssuanceinfoModel {
    std::optional<double> shares;
    std::optional<std::string> use;
    std::optional<std::string> fullname;
    std::optional<IpodateBriefModel> ipodate;
    std::optional<std::string> code;
    std::optional<std::string> pe;
    std::optional<std::string> issuenumberhK;
    std::optional<std::string> raisemoney;
    std::optional<std::string> listeddate;
    std::optional<std::string> sponsors;
    std::optional<std::string> industry;
    std::optional<std::string> leadagent;
    std::optional<std::string> bookrunners;
    std::optional<std::string> industrycode;
    std::optional<std::string> resultdate;
    std::optional<std::string> issuenumberother;
    std::optional<std::string> name;
    std::optional<std::string> type;
    std::optional<std::string> codesrate;
    std::optional<std::string> issuenumber;
    std::optional<double> subscribed;
    std::optional<double> grayprice;
    std::optional<double> ipopricing;
    std::optional<double> minimumcapital;
    std::optional<std::string> marketcap;
    std::optional<std::string> link;
    std::optional<IpopriceBriefModel> ipoprice;

    static IssuanceinfoModel fromJson(const nlohmann::json& object);
};

// The company facts of a new stock.
struct InstitutioninfoModel {
    std::optional<std::string> principaloffice;
    std::optional<std::string> chairman;
    std::optional<std::string> principalactivities;
    std::optional<std::string> substantialshareholders;
    std::optional<std::string> registrars;
    std::optional<std::string> registrarstel;
    std::optional<std::string> telephone;
    std::optional<std::string> secretary;

    static InstitutioninfoModel fromJson(const nlohmann::json& object);
};

// A missing part stays absent; a null list is an empty one.
struct NewStockBriefDataModel {
    std::optional<InstitutioninfoModel> institutioninfo;
    std::optional<std::vector<ManagerinfoModel>> managerinfo;
    std::optional<std::vector<InvestorinfoModel>> investorinfo;
    std::optional<IssuanceinfoModel> issuanceinfo;

    static NewStockBriefDataModel fromJson(const nlohmann::json& object);
};

// The brief of a Hong Kong new stock. `askedCode` is the code the request named, so that a reader can
// tell whose brief it is when replies overtake one another.
class ResponseNewStockBrief : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::optional<NewStockBriefDataModel>& data() const { return m_data; }
    const std::string& askedCode() const { return m_askedCode; }
    void setAskedCode(std::string code) { m_askedCode = std::move(code); }

private:
    std::optional<NewStockBriefDataModel> m_data;
    std::string m_askedCode;
};

}  // namespace kq
