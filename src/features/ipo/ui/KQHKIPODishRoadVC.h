#pragma once

#include "features/ipo/core/ResponseNewStockBrief.h"
#include "features/ipo/ui/HKNSDishRoadFoldControl.h"
#include "features/ipo/ui/KQHKDishRoadCompanyVC.h"
#include "features/ipo/ui/KQHKDishRoadOneYearVC.h"
#include "ui/KQBaseViewController.h"
#include "ui/controls/XQButton.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class AppSetting;

// The new-listing performance at the top of the IPO analysis tab: a title bar over three foldable
// sections, the past year (open at the start), the offer's sponsors and its bookrunners. The brief of the
// offer shown gives the two panels their names; a change of stock empties them. A section keeps its panel,
// data and fold state while folded and across stocks. Main thread only.
class KQHKIPODishRoadVC : public KQBaseViewController {
public:
    static constexpr int kTitleBarHeight = 25;
    static constexpr int kTitleLeft = 13;
    static constexpr int kHelpGap = 6;
    static constexpr int kHelpSide = 12;

    // Its panels' figures in the language of `setting`, which outlives it.
    explicit KQHKIPODishRoadVC(const AppSetting& setting);
    ~KQHKIPODishRoadVC() override;

    void onBrifeResponseHandle(const std::shared_ptr<ResponseNewStockBrief>& reply);
    void clean() override;
    static std::vector<std::string> dealWithSponsersStr(const std::optional<std::string>& text);

    void tapOneYearFoldControl();
    void tapSponserFoldControl();
    void tapBookrunerFoldControl();
    void tapFoldControl(HKNSDishRoadFoldControl* fold, KQBaseViewController& controller, int height);

    QWidget* header() const { return m_header; }
    QLabel* titleLabel() const { return m_titleLabel; }
    XQButton* helpButton() const { return m_helpButton; }
    QVBoxLayout* stackView() const { return m_stackView; }
    HKNSDishRoadFoldControl* oneYearFoldControl() const { return m_oneYearFoldControl; }
    HKNSDishRoadFoldControl* sponserFoldControl() const { return m_sponserFoldControl; }
    HKNSDishRoadFoldControl* bookrunerFoldControl() const { return m_bookrunerFoldControl; }
    KQHKDishRoadOneYearVC& oneYearVC() { return *m_oneYearVC; }
    KQHKDishRoadCompanyVC& sponserVC() { return *m_sponserVC; }
    KQHKDishRoadCompanyVC& bookrunerVC() { return *m_bookrunerVC; }

protected:
    void addSubViews() override;
    void layoutSubViews() override;
    void viewDidLoad() override;

private:
    HKNSDishRoadFoldControl* makeFoldControl(const char* titleKey);

    std::unique_ptr<KQHKDishRoadOneYearVC> m_oneYearVC;
    std::unique_ptr<KQHKDishRoadCompanyVC> m_sponserVC;
    std::unique_ptr<KQHKDishRoadCompanyVC> m_bookrunerVC;
    QPointer<QVBoxLayout> m_stackView;
    QPointer<QWidget> m_header;
    QPointer<QLabel> m_titleLabel;
    QPointer<XQButton> m_helpButton;
    QPointer<HKNSDishRoadFoldControl> m_oneYearFoldControl;
    QPointer<HKNSDishRoadFoldControl> m_sponserFoldControl;
    QPointer<HKNSDishRoadFoldControl> m_bookrunerFoldControl;
};

}  // namespace kq
