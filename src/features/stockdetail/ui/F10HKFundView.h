#pragma once

#include "features/stockdetail/core/F10HKFundRing.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

class QVariantAnimation;

namespace kq {

// The fund-flow ring: a disc whose wedges of retail inflow, retail outflow, main-force outflow and
// main-force inflow grow one after another, 0.2 s each, and a callout (a dot just outside the disc, a
// leader, the share's title and percentage) for each non-zero share. Without shares it shows the disc and
// "--". The callouts show in full from the start, as they follow the stored shares; the wedges follow the
// animated ones.
class F10HKFundView : public QWidget {
public:
    static constexpr std::string_view kMissing = "--";
    static constexpr double kFontSize = 11;

    explicit F10HKFundView(QWidget* parent = nullptr);
    ~F10HKFundView() override;

    // Stores the four shares in percent (nothing: "--"); draws and animates nothing.
    void resetSanhuIn(const std::optional<F10HKFundRing::Shares>& shares);
    const std::optional<F10HKFundRing::Shares>& shares() const { return m_shares; }
    // Restarts from an empty disc.
    void begainAnimations();
    // New shares of the same record (a live update): drawn at once, or at the end of a chain in progress,
    // without growing again.
    void updateShares(const std::optional<F10HKFundRing::Shares>& shares);
    bool isAnimating() const;
    // The shares the wedges are drawn with now.
    const F10HKFundRing::Shares& animatedShares() const { return m_animated; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void animate(F10HKFundRing::Share share);
    void animationDidStop(F10HKFundRing::Share share);

    std::optional<F10HKFundRing::Shares> m_shares;
    F10HKFundRing::Shares m_animated{};
    QPointer<QVariantAnimation> m_animation;
};

}  // namespace kq
