#pragma once

#include "ui/KQBaseViewController.h"

#include <array>
#include <cstdint>
#include <string_view>

class QLabel;
class QPropertyAnimation;
class QPushButton;

namespace kq {

// A five-picture introduction to the terminal, paged with a previous and a next button. It starts on the
// first page every time it is opened and records nothing. Main thread only.
class KQGuidePageViewController : public KQBaseViewController {
public:
    static constexpr std::array<std::string_view, 5> kImageNames = {"引导页01", "引导页02", "引导页03", "引导页04",
                                                                     "引导页05"};
    static constexpr int kImageWidth = 480;
    static constexpr int kImageHeight = 300;
    static constexpr int kButtonBarHeight = 44;
    static constexpr int kTransitionMilliseconds = 300;

    KQGuidePageViewController();
    ~KQGuidePageViewController() override;

    int64_t index() const { return m_index; }
    QLabel* imageView() const { return m_imageView; }
    QPushButton* leftButton() const { return m_leftButton; }
    QPushButton* rightButton() const { return m_rightButton; }
    // The name of the picture shown now.
    std::string_view shownImageName() const { return kImageNames[static_cast<size_t>(m_index)]; }
    // How many page transitions have started, and whether the last came from the left.
    int transitionCount() const { return m_transitionCount; }
    bool lastTransitionFromLeft() const { return m_lastTransitionFromLeft; }

    void prevAction();
    void nextAction();
    void transitionAnimation(bool fromLeft);

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void addSubViews() override;
    void layoutSubViews() override;
    void initialize() override;

private:
    void setIndex(int64_t index);
    // The button states that follow every index.
    void indexChanged();

    int64_t m_index = 0;
    QLabel* m_imageView = nullptr;
    QPushButton* m_leftButton = nullptr;
    QPushButton* m_rightButton = nullptr;
    QPropertyAnimation* m_transition = nullptr;
    int m_transitionCount = 0;
    bool m_lastTransitionFromLeft = false;
};

}  // namespace kq
