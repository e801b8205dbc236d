#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// One promotional activity: six texts, each "" when its member is missing, null or not text-like.
class ActiveDetailData {
public:
    // An element that is no object, or an empty one, gives a record of empty texts.
    static std::shared_ptr<ActiveDetailData> initWithDic(const nlohmann::json& dic);

    const std::string& m_cd() const { return m_cdValue; }
    void setM_cd(std::string v) { m_cdValue = std::move(v); }
    const std::string& m_pt() const { return m_ptValue; }
    void setM_pt(std::string v) { m_ptValue = std::move(v); }
    const std::string& m_pd() const { return m_pdValue; }
    void setM_pd(std::string v) { m_pdValue = std::move(v); }
    const std::string& m_pp() const { return m_ppValue; }
    void setM_pp(std::string v) { m_ppValue = std::move(v); }
    const std::string& m_url() const { return m_urlValue; }
    void setM_url(std::string v) { m_urlValue = std::move(v); }
    const std::string& m_ed() const { return m_edValue; }
    void setM_ed(std::string v) { m_edValue = std::move(v); }

private:
    std::string m_cdValue;
    std::string m_ptValue;
    std::string m_pdValue;
    std::string m_ppValue;
    std::string m_urlValue;
    std::string m_edValue;
};

}  // namespace kq
