#pragma once

#include "features/account/ui/PackageOfferServices.h"
#include "ui/PackageOfferStrip.h"

#include <memory>

class QLabel;

namespace kq {

class XQButton;

// The offer strip of the stock page: the free Hong Kong real-time application, or buying Hong Kong or US
// real-time quotes. The button's tag holds the state, so a state set before the view exists shows once it
// does.
class KQApplyPkgViewController : public PackageOfferStrip {
public:
    static constexpr int64_t kTagApplyHK = 100;
    static constexpr int64_t kTagBuyHK = 101;
    static constexpr int64_t kTagBuyUS = 102;
    static constexpr int kButtonWidth = 58;
    static constexpr int kButtonHeight = 16;
    static constexpr int kButtonRightInset = 10;
    // The offer text's size on one line; one that does not fit goes on two lines, smaller, down to the least.
    static constexpr int kTipsFontSize = 12;
    static constexpr int kLeastTipsFontSize = 9;

    explicit KQApplyPkgViewController(PackageOfferServices services);

    void showOffer(Offer offer) override;
    void changeToApplyLv2();
    void changeToBuyLv2();
    void changeToBuyUSLv2();
    void applyButtonAction();

    int64_t state() const { return m_tag; }
    XQButton* applyButton();
    QLabel* tipsLabel() const { return m_tipsLabel; }
    // Opens the application window modally (tests replace it).
    void setApplyWindowRunner(std::function<void()> runner) { m_applyWindowRunner = std::move(runner); }

protected:
    void viewDidLoad() override;
    void setBackgroundColor() override;
    void addSubViews() override;
    void layoutSubViews() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyState();
    void fitTips();
    void openApplyWindow();

    PackageOfferServices m_services;
    int64_t m_tag = kTagApplyHK;
    QLabel* m_iconImageView = nullptr;
    QLabel* m_tipsLabel = nullptr;
    XQButton* m_applyButton = nullptr;
    std::function<void()> m_applyWindowRunner;
};

}  // namespace kq
