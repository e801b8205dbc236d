#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

class QLabel;

namespace kq {

// A small rounded bubble with a short wrapped text, placed inside a view beside a rectangle of interest.
// The chart form is themed, kept between two x limits and removed by its caller; the plain and edge forms
// are dark and translucent, marked by the tag 7788 on their label so that a view holds at most one, and the
// edge form leaves by itself after two seconds. A click fades a bubble out. Rectangles are in the view's
// widget coordinates. Time runs on the screens' clock. Main thread only.
class XQTipsView : public QWidget {
public:
    static constexpr int64_t kTipsTag = 7788;
    static constexpr double kFontSize = 12;
    static constexpr double kMaxLabelWidth = 135;
    static constexpr double kEdgeTimeout = 2;
    static constexpr double kFadeSeconds = 0.25;
    static constexpr std::string_view kTextKey = "g-appColor";
    static constexpr std::string_view kChartBackgroundKey = "kline-powerDataBG";
    static constexpr std::string_view kChartBorderKey = "kline-powerDataBorder";
    static inline const QColor kWhiteSkinFill = QColor::fromRgbF(0, 0, 0, 0.6f);
    static inline const QColor kDarkSkinFill =
        QColor::fromRgbF(0.5333333333333333f, 0.5725490196078431f, 0.6196078431372549f, 0.6f);

    explicit XQTipsView(QWidget* parent = nullptr);

    // Each answers the new bubble, or null for no text.
    static XQTipsView* showRelativeToRect(const QRectF& rect, QWidget* positioningView,
                                          const std::optional<QString>& text, double minX, double maxX);
    static XQTipsView* showRelativeToRect(const QRectF& rect, QWidget* positioningView,
                                          const std::optional<QString>& text);
    static XQTipsView* showRelativeToRect(const QRectF& rect, QWidget* positioningView,
                                          uint64_t preferredEdge, const std::optional<QString>& text,
                                          const QFont& font);
    // Fades out the view's tagged bubble, if any.
    static void removeFromSuperView(QWidget* view);

    QLabel* contentLabel() const { return m_contentLabel; }
    bool isShown() const { return m_shown; }
    double timeout() const { return m_timeout; }
    void setTimeout(double seconds) { m_timeout = seconds; }
    double cornerRadius() const { return m_cornerRadius; }
    const QColor& fillColor() const { return m_fill; }
    const QColor& borderColor() const { return m_border; }

    // Fades out, then leaves the view.
    void removeView();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    static void removeTagged(QWidget* view);
    static QColor plainFill();
    static XQTipsView* addTo(std::unique_ptr<XQTipsView> bubble, QWidget* view, const QRectF& frame);
    void removeFromSuperview();

    QLabel* m_contentLabel = nullptr;
    bool m_shown = false;
    double m_timeout = 0;
    QColor m_fill;
    QColor m_border;
    double m_cornerRadius = 0;
    bool m_leaving = false;
};

}  // namespace kq
