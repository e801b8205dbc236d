#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

class QLabel;

namespace kq {

class KQIndicatorView;
class KQProgressIndicator;

// A small strip inside a view that reports something briefly or shows that work goes on, centred
// horizontally 8 points inside the view's top or bottom edge. The plain toast leaves by itself after 1 to
// 3 seconds, sliding away and fading (a click fades it at once); the spinner and bar loading toasts stay
// until completed or removed. A view holds at most one loading toast, found by the tag 5012 on its text;
// plain toasts are never looked up and may lie on top of each other. Time runs on the screens' clock.
// Main thread only.
class XQToastView : public QWidget {
public:
    static constexpr int64_t kStays = std::numeric_limits<int64_t>::max();
    static constexpr int64_t kLoadingTag = 5012;
    static constexpr uint64_t kBarStyle = 0;
    static constexpr uint64_t kSpinningStyle = 1;
    static constexpr double kFontSize = 13;
    static constexpr double kCornerRadius = 3;
    static constexpr float kStrokeDarken = 0.12f;
    static constexpr double kSpinnerSide = 16;
    static constexpr double kSpinnerGap = 4;
    static constexpr double kSpinnerRoom = 10;
    static constexpr std::string_view kShadowKey = "g-appColor";
    static constexpr std::string_view kBarFillKey = "specialty-searchStock";
    static inline const QColor kFillColor = QColor::fromRgbF(0.18823529411764706f, 0.5607843137254902f, 1.0f);

    explicit XQToastView(QWidget* parent = nullptr, uint64_t style = kSpinningStyle);

    static void showToastView(const std::optional<QString>& text, QWidget* view, bool top);
    static void showToastLoadingView(const std::optional<QString>& text, QWidget* view, bool top);
    static void showToastLoadingView(const std::optional<QString>& text, double value, QWidget* view,
                                     bool top, uint64_t style);
    static void updateToastLoadingView(const std::optional<QString>& text, QWidget* view);
    static void didCompleteLoading(const std::optional<QString>& text, QWidget* view);
    static void removeToastLoadingViewFromView(QWidget* view);
    // The view's loading toast, found among all its descendants; null for none.
    static XQToastView* loadingToastInView(QWidget* view);
    // The measured width of a toast's text.
    static double textWidth(const QString& text);

    QLabel* contentTextField() const { return m_contentTextField; }
    KQIndicatorView* spinner() const { return m_spinner; }
    KQProgressIndicator* bar() const { return m_bar; }
    uint64_t progressViewStyle() const { return m_progressViewStyle; }
    int64_t timeout() const { return m_timeout; }
    void setTimeout(int64_t seconds) { m_timeout = seconds; }
    bool top() const { return m_top; }
    void setTop(bool top) { m_top = top; }
    bool isHiding() const { return m_hiding; }

    void setText(const QString& text);
    const QString& text() const { return m_text; }
    // Moves the text 10 points right of the centre to make room for the spinner, or back.
    void updateLayout(bool roomForSpinner);
    // Slides and fades the toast out towards its edge, then removes it.
    void removeView();
    // Removes it at once, without animation.
    void removeFromSuperview();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static XQToastView* addToast(QWidget* view, uint64_t style, QSizeF size, bool top);
    void place();
    void layoutSubViews();
    void animationFadeOut();

    QString m_text;
    QLabel* m_contentTextField = nullptr;
    KQIndicatorView* m_spinner = nullptr;
    KQProgressIndicator* m_bar = nullptr;
    uint64_t m_progressViewStyle = kSpinningStyle;
    int64_t m_timeout = kStays;
    bool m_top = false;
    bool m_roomForSpinner = false;
    bool m_hiding = false;
};

}  // namespace kq
