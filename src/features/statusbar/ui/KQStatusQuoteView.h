#pragma once

#include "features/statusbar/ui/SlideIn.h"
#include "ui/FlashAnimation.h"
#include "ui/KQBaseView.h"

#include <QColor>
#include <QString>

#include <functional>

namespace kq {

// One security's quote in a line: its name and its price with the change percentage. The price's background
// flashes in the rise or fall tint when the price moves, and a new security slides in from below. While the
// cycle plays both parts take a fixed width so the line stands still. A double-click is passed on. Main
// thread only.
class KQStatusQuoteView : public KQBaseView {
public:
    static constexpr int kSlideMs = 600;
    static constexpr int kFontSize = 12;
    static constexpr int kNameMaxWidth = 120;
    static constexpr int kNameEqualWidth = 100;
    static constexpr int kPriceEqualWidth = 94;
    static constexpr int kGap = 4;
    static inline const QColor kNameColor{48, 143, 255};

    explicit KQStatusQuoteView(QWidget* parent = nullptr);

    void setName(const QString& name);
    // `color` invalid: the label colour.
    void setPrice(const QString& text, const QColor& color);
    const QString& name() const { return m_name; }
    const QString& priceText() const { return m_price; }
    QColor priceColor() const;
    void setEqualWidth(bool equal);
    bool equalWidth() const { return m_equalW; }
    void addTarget(std::function<void()> doubleClick) { m_doubleClick = std::move(doubleClick); }

    void startFlashByRise(bool rise) { KQBaseView::startFlashByRise(rise, m_flash); }
    const FlashAnimation& flash() const { return m_flash; }
    // The push transition from below.
    void addAnimation();
    int slideOffset() const { return m_slide.offset(); }
    // Where the price is drawn.
    QRect priceRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QRect nameRect() const;

    QString m_name;
    QString m_price;
    QColor m_priceColor;
    bool m_equalW = false;
    FlashAnimation m_flash;
    SlideIn m_slide{this, kSlideMs};
    std::function<void()> m_doubleClick;
};

}  // namespace kq
