#pragma once

#include <QScrollArea>

#include <string_view>

namespace kq {

// A scroll view painted in the theme's scroll-view colour. In the dark skins it takes KQMyScroller bars.
class KQMyScrollView : public QScrollArea {
public:
    static constexpr std::string_view kBackgroundKey = "market-scrollViewBG";

    explicit KQMyScrollView(QWidget* parent = nullptr);

    // Takes the theme's colour again and, in the dark skins, the thin bars.
    void applyTheme();
};

}  // namespace kq
