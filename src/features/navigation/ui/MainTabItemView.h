#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <string>
#include <string_view>

class QLabel;

namespace kq {

struct MainTabItem;

// Told which tab the user pressed.
class MainTabItemViewDelegate {
public:
    virtual ~MainTabItemViewDelegate() = default;
    virtual void mouseDownWithTitle(const std::string& title) = 0;
};

// One tab of the main modes' strip: an icon over a short title, a red dot at the icon's corner, the selected
// tab filled; an unselected tab under the pointer shows its selected-state icon. Given less than its height
// (a short window), it takes the room from the margins above the icon and then between icon and title.
class MainTabItemView : public QWidget {
public:
    static constexpr int kHeight = 68;
    static constexpr int kLeastHeight = 50;
    static constexpr int kIconTop = 13;
    static constexpr int kIconSide = 26;
    static constexpr int kTitleGap = 8;
    static constexpr int kRedDotSide = 6;

    explicit MainTabItemView(QWidget* parent = nullptr);

    void setDelegate(MainTabItemViewDelegate* delegate) { m_delegate = delegate; }
    // Copies the model's state into the view.
    void setWithMainTabItem(const MainTabItem& item);
    bool isEqualToTitle(std::string_view title) const;
    bool isSelected() const { return m_selected; }

    QLabel* imageView() const { return m_imageView; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QWidget* redDotView() const { return m_redDotView; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSubviews();
    void showIcon(const QImage& image);

    MainTabItemViewDelegate* m_delegate = nullptr;
    QLabel* m_imageView = nullptr;
    QLabel* m_titleLabel = nullptr;
    QWidget* m_redDotView = nullptr;
    QColor m_backGroundColor;
    QImage m_trackingImage;
    QImage m_normalImage;
    std::string m_title;
    bool m_selected = false;
};

}  // namespace kq
