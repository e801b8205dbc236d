#pragma once

#include "features/ipo/core/HKNSDishRoadOneYearModel.h"
#include "features/ipo/ui/DishRoadBoardPage.h"
#include "features/ipo/ui/HKNSDishRoadDateControl.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

class AppSetting;

// How the new listings of the past year fared, two months at a time: the grey-market / first-day switch,
// the figures of the whole year, a board of the two months' listings with a detail card for a clicked one,
// and a stepper that moves through the year two months a step. It asks the server once, when its view is
// set up; a failed answer leaves it as it was. Its owner gives it 264 points of height. Main thread only.
class KQHKDishRoadOneYearVC : public DishRoadBoardPage {
public:
    static constexpr int kHeight = 264;
    static constexpr int64_t kFirstIndex = 11;

    // Its figures and months in the language of `setting`, which outlives it.
    explicit KQHKDishRoadOneYearVC(const AppSetting& setting);
    ~KQHKDishRoadOneYearVC() override;

    void requestFromServer();
    void refreshOneYearForm();
    void refreshOneYearCollectionAndDate();
    void enableDateBtnWithYearMonths(const std::vector<std::string>* yearMonths);
    void tapLeftBtn();
    void tapRightBtn();
    // Builds both models from a reply whose "result" is 1 and shows them; anything else changes nothing.
    void takeReply(const std::optional<nlohmann::json>& reply);

    const std::optional<HKNSDishRoadOneYearModel>& anpanModel() const { return m_anpanModel; }
    const std::optional<HKNSDishRoadOneYearModel>& shouriModel() const { return m_shouriModel; }
    int64_t currentIndex() const { return m_currentIndex; }
    // Answers taken from the server, good or not.
    int64_t answers() const { return m_answers; }
    HKNSSegmentControl* segmentControl() const { return m_segmentControl; }
    HKNSDishRoadForm* form() const { return m_form; }
    HKNSDishBoardView* boardView() const { return m_boardView; }
    HKNSDishRoadDateControl* dateControl() const { return m_dateControl; }
    HKNSDishRoadDetailView* detailView() const { return m_detailView; }

protected:
    void addSubViews() override;
    void initialize() override;

private:
    const HKNSDishRoadOneYearModel* modelOfSegment() const;
    void placeViews() override;

    const AppSetting& m_setting;

    std::optional<HKNSDishRoadOneYearModel> m_anpanModel;
    std::optional<HKNSDishRoadOneYearModel> m_shouriModel;
    int64_t m_currentIndex = kFirstIndex;
    int64_t m_answers = 0;
    QPointer<HKNSDishRoadDateControl> m_dateControl;
};

}  // namespace kq
