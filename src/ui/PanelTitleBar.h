#pragma once

#include <QWidget>

#include <string_view>

namespace kq {

// The title bar a panel draws itself where the window system draws it none (no window manager): the
// panel's title centred in the theme's frame colours, clear of `reserved` points at either end (the close
// control's corner), cut in the middle when too long and then whole in the tool tip.
class PanelTitleBar : public QWidget {
public:
    static constexpr int kHeight = 22;
    static constexpr std::string_view kBackgroundKey = "main-panel-frame";
    static constexpr std::string_view kTitleKey = "g-appColor";

    PanelTitleBar(int reserved, QWidget* parent);

    void setTitle(const QString& title);
    const QString& title() const { return m_title; }
    // The title as it fits now.
    QString shownTitle() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect titleRect() const;
    void updateToolTip();

    const int m_reserved;
    QString m_title;
};

}  // namespace kq
