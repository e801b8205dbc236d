#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class ViewController;

// One item of the bottom bar: a button with a normal and a hover image, a text, the view of another
// controller, or a separator line. A tag of 0 or below means none.
struct BottomStatesBarItem {
    enum class Kind { kButton, kText, kCustom, kLine };
    Kind kind = Kind::kButton;
    std::string tooltips;  // shown as it stands
    std::string identifier;
    int64_t tag = 0;
    std::string imageName;  // buttons: image keys
    std::string trackingImageName;
    std::string title;  // texts
    std::optional<QColor> textColor;
    Qt::Alignment alignment = Qt::AlignLeft;
    ViewController* contentViewController = nullptr;  // custom: not owned
};

// The strip along the bottom of the main window: a left group packed from the left edge, one stretching
// centre view and a right group packed from the right edge. Buttons report their clicks to one action; the
// owner changes texts, images and tooltips by identifier. Main thread only.
class BottomStatesBarView : public QWidget {
public:
    static constexpr int kLeftMargin = 5;
    static constexpr int kLeftGap = 10;
    static constexpr int kLineLeft = 50;
    static constexpr int kRightMargin = 13;
    static constexpr int kRightGap = 10;
    static constexpr int kTextGap = 4;
    static constexpr const char* kTagProperty = "statusBarTag";

    explicit BottomStatesBarView(QWidget* parent = nullptr);

    // Buttons made afterwards send their clicks here, with themselves.
    void setTarget(std::function<void(QWidget* sender)> action) { m_action = std::move(action); }
    void setRightMouseDown(std::function<void(QPoint)> handler) { m_rightMouseDown = std::move(handler); }

    // Replaces every control by those of the list.
    void setUpStatesBarViewWithItems(std::vector<BottomStatesBarItem> items);
    const std::vector<BottomStatesBarItem>& items() const { return m_items; }

    // The first direct control with the identifier (any kind), or null.
    QWidget* buttonWithIdentifier(const std::string& identifier) const;
    // The control with the tag, or null.
    QWidget* viewWithTag(int64_t tag) const;
    // Texts only.
    void updateLabelWithIdentifier(const std::string& identifier, const QString& title);
    // Buttons only; without a tooltip the button keeps its own.
    void updateImageWithIdentififer(const std::string& identifier, const std::string& imageName,
                                    const std::optional<QString>& toolTips = std::nullopt);
    // The image key a button shows now (empty for other controls).
    static std::string imageNameOf(const QWidget* button);

    const std::vector<QPointer<QWidget>>& leftViews() const { return m_leftViews; }
    const std::vector<QPointer<QWidget>>& rightViews() const { return m_rightViews; }
    QWidget* centerView() const { return m_centerView; }

    void layoutStatesBarView();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<QWidget> controlWithItem(const BottomStatesBarItem& item);
    // Whether every digit of `font` is as wide as the others; kept for the last font asked about.
    bool digitsShareOneWidth(const QFont& font);

    std::vector<BottomStatesBarItem> m_items;
    std::vector<QPointer<QWidget>> m_leftViews;
    std::vector<QPointer<QWidget>> m_rightViews;
    QPointer<QWidget> m_centerView;
    std::function<void(QWidget*)> m_action;
    std::function<void(QPoint)> m_rightMouseDown;
    std::optional<QFont> m_digitsFont;
    bool m_digitsShareOneWidth = false;
};

}  // namespace kq
