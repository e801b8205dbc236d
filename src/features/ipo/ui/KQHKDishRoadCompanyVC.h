#pragma once

#include "features/ipo/core/HKNSDishRoadCompanyModel.h"
#include "features/ipo/ui/DishRoadBoardPage.h"
#include "ui/controls/JZVPopUpButton.h"

#include <QPointer>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

class AppSetting;

// How the earlier listings of one sponsor (type 0) or bookrunner (type 2) of the offer fared: a pop-up of
// the offer's names, the grey-market / first-day switch, the summary form, a board of the listings and a
// detail box for a selected one. Each name's record is fetched once and kept by name until clean(); a
// record that answers after the pop-up moved on is kept but shown only while its name is chosen, and one
// asked before clean() is dropped. Its owner gives it 230 points of height. Main thread only.
class KQHKDishRoadCompanyVC : public DishRoadBoardPage {
public:
    static constexpr int kHeight = 230;
    static constexpr int kPopUpLeft = 6;
    static constexpr int kPopUpGap = 8;

    using Record = std::shared_ptr<const HKNSDishRoadCompanyModel>;

    // Its figures in the language of `setting`, which outlives it.
    explicit KQHKDishRoadCompanyVC(const AppSetting& setting);
    ~KQHKDishRoadCompanyVC() override;

    int64_t type() const { return m_type; }
    void setType(int64_t type) { m_type = type; }
    const std::vector<std::string>& companies() const { return m_companies; }
    // Fills the pop-up in order, chooses the first name and asks for it.
    void setCompanies(std::vector<std::string> companies);
    void clean() override;
    // The user chose the pop-up's current name.
    void popUpButtonAction();
    void requestFromServer();
    void refresh();
    // A reply to the request for `company` made in generation `generation`.
    void takeReply(const std::string& company, uint64_t generation,
                   const std::optional<nlohmann::json>& reply);

    const Record& model() const { return m_model; }
    const std::map<std::string, Record, std::less<>>& companyModelDict() const { return m_companyModelDict; }
    int64_t requestsInFlight() const { return m_inFlight; }
    std::string selectedCompany() const;
    JZVPopUpButton* popUpButton();
    HKNSSegmentControl* segmentControl();
    HKNSDishRoadForm* form();
    HKNSDishBoardView* boardView();
    HKNSDishRoadDetailView* detailView();
    bool detailOnLeft() const { return m_detailOnLeft; }

protected:
    void addSubViews() override;
    void initialize() override;

private:
    void placeViews() override;

    const AppSetting& m_setting;
    int64_t m_type = 0;
    std::vector<std::string> m_companies;
    Record m_model;
    std::map<std::string, Record, std::less<>> m_companyModelDict;
    uint64_t m_generation = 0;
    int64_t m_inFlight = 0;
    QPointer<JZVPopUpButton> m_popUpButton;
};

}  // namespace kq
