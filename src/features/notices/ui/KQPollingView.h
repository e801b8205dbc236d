#pragma once

#include "features/notices/ui/KQPollingModel.h"
#include "ui/MotionBeat.h"
#include "ui/OwnerTimers.h"

#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QLabel;
class QPushButton;

namespace kq {

// The one-line notice bar of the main window's toolbar: a horn icon, the line of the notice shown, which
// cycles through the notices every 3 seconds, and "更多" at the right. While a grey-market notice or a notice
// is held, headlines stay out. Main thread only.
class KQPollingView : public QWidget {
public:
    static constexpr double kRotationSeconds = 3.0;
    static constexpr int kAnimationMilliseconds = 400;
    // The slide's frames come every other beat: a line's height in four steps of a few pixels, every other
    // one on a tick the price marker's halo draws on, where every beat would wake the thread twice as often.
    static constexpr int kSlideFrameBeats = 2;
    static constexpr int kIconSize = 16;
    static constexpr int kTextGap = 4;
    static constexpr int kMoreWidth = 30;
    static constexpr int kMoreWidthEnglish = 36;
    static constexpr int kMoreHeight = 22;
    static constexpr int kTransparentButtonHeight = 28;
    static constexpr int kMoreFontSize = 13;
    static inline const QColor kMoreColor{48, 143, 255};
    static constexpr int64_t kNotFound = std::numeric_limits<int64_t>::max();

    KQPollingView();
    ~KQPollingView() override;

    QPushButton* imageButton() const { return m_imageButton; }
    QLabel* textField() const { return m_textField; }
    QAbstractButton* transparentButton() const { return m_transparentButton; }
    QPushButton* moreButton() const { return m_moreButton; }
    const std::vector<std::shared_ptr<KQPollingModel>>& modelArray() const { return m_modelArray; }
    int64_t index() const { return m_index; }
    // Whether the notices take turns; out of sight the turns wait without a timer.
    bool isRotating() const { return m_rotating; }
    bool isSliding() const { return m_slide != 0; }

    // Adds one item by the bar's rules and refreshes; returns whether it went into the bar.
    bool addPollingModel(const std::shared_ptr<KQPollingModel>& model);
    void addPollingModels(const std::vector<std::shared_ptr<KQPollingModel>>& models);
    void removeAll();
    void removeModelWithIdentifier(const std::string& identifier);
    // Changes the text of the item only; nothing is redrawn.
    void modifyModelWithIdentifier(const std::string& identifier, const std::string& stringValue);
    std::shared_ptr<KQPollingModel> modelOfIdentifier(const std::string& identifier) const;
    int64_t indexOfIdentifier(const std::string& identifier) const;
    bool hasTodayAnpan() const;

    void setUp();
    void startTimer();
    void stopTimer();
    void onTimer();
    void setStringValueWithModel(const KQPollingModel& model);

    // The icon and "更多" both open the notice centre.
    void setMoreHandler(std::function<void(QWidget* button)> handler) { m_moreHandler = std::move(handler); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void transparentButtonAction();
    void moreButtonAction(QWidget* button);
    void addAnimation();
    void slideFrame();
    void endSlide();
    void layoutSubviews();
    void fitText();

    QPushButton* m_imageButton = nullptr;
    QLabel* m_textField = nullptr;
    // The item's whole text; the label shows as much as fits.
    QString m_fullText;
    QAbstractButton* m_transparentButton = nullptr;
    QPushButton* m_moreButton = nullptr;
    std::vector<std::shared_ptr<KQPollingModel>> m_modelArray;
    int64_t m_index = 0;
    OwnerTimers::Id m_timer = 0;
    bool m_rotating = false;
    // Hidden after it showed (its window minimized or closed): the rotation waits until it shows again.
    bool m_outOfSight = false;
    // The slide's frames come on the screens' motion beat, with the headline row's steps and the halo's
    // frames: one repaint of the window for all, where an animation of its own drew at the display's rate.
    MotionBeat::Id m_slide = 0;
    Clock::TimePoint m_slideStart{};
    QPoint m_slideFrom;
    QPoint m_slideTo;
    std::function<void(QWidget*)> m_moreHandler;
};

}  // namespace kq
