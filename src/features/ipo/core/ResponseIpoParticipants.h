#pragma once

#include "features/ipo/core/IpoParticipantModels.h"
#include "http/Response.h"

#include <optional>
#include <string>
#include <vector>

namespace kq {

// The directors and managers of a new stock: the array "data"; absent without "data", empty for null.
class ResponseManagerInfo : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;
    const std::optional<std::vector<ManagerinfoModel>>& data() const { return m_data; }

private:
    std::optional<std::vector<ManagerinfoModel>> m_data;
};

// The cornerstone investors of a new stock, read as ResponseManagerInfo reads its list.
class ResponseInvestorInfo : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;
    const std::optional<std::vector<InvestorinfoModel>>& data() const { return m_data; }

private:
    std::optional<std::vector<InvestorinfoModel>> m_data;
};

// One text under "data": absent without "data"; the empty text for a null "data" or a missing, null or
// non-text value.
class ResponseIpoDataText : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

protected:
    explicit ResponseIpoDataText(const char* key) : m_key(key) {}
    const std::optional<std::string>& text() const { return m_text; }

private:
    const char* m_key;
    std::optional<std::string> m_text;
};

class ResponseManagerResume : public ResponseIpoDataText {
public:
    ResponseManagerResume() : ResponseIpoDataText("resume") {}
    const std::optional<std::string>& resume() const { return text(); }
};

class ResponseInvestorProfile : public ResponseIpoDataText {
public:
    ResponseInvestorProfile() : ResponseIpoDataText("profile") {}
    const std::optional<std::string>& profile() const { return text(); }
};

}  // namespace kq
