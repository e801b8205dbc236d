#pragma once

#include "ui/OwnerTimers.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QVariantAnimation;

namespace kq {

// A one-line marquee: its label runs from the right edge to beyond the left edge, again and again, at two
// characters a second whatever the width. A change of size restarts the run (once for a burst of changes).
// Main thread only.
class KQLoopView : public QWidget {
public:
    static inline const QColor kBackgroundColor = QColor::fromRgbF(0.984313725490196f, 0.9607843137254902f,
                                                                   0.7568627450980392f);
    static inline const QColor kTextColor = QColor::fromRgbF(0.2f, 0.2f, 0.2f);
    static constexpr double kCharactersPerSecond = 2.0;
    static constexpr double kRestartDelay = 0.1;
    static constexpr int kLabelTop = 2;

    explicit KQLoopView(QWidget* parent = nullptr);
    ~KQLoopView() override;

    QLabel* contentLabel() const { return m_contentLabel; }
    // Nothing or "" keeps the text that runs.
    void setText(const std::optional<QString>& text);
    void addAnimation();
    void delayAddAnimation();

    bool isAnimating() const { return m_isAnimating; }
    QVariantAnimation* animation() const { return m_animation; }

protected:
    // With a label of the subclass's own.
    KQLoopView(std::unique_ptr<QLabel> label, QWidget* parent);

    void resizeEvent(QResizeEvent* event) override;
    // Where the label waits before a run.
    virtual void placeLabel();

    QLabel* m_contentLabel = nullptr;
    QVariantAnimation* m_animation = nullptr;
    bool m_isAnimating = false;
    OwnerTimers::Id m_restart = 0;
};

}  // namespace kq
