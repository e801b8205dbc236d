#pragma once

#include <QColor>

#include <cstdint>
#include <optional>
#include <string>

namespace kq {

class ViewController;

// One tab of a tab button strip: its look in both states, its tag and
// identifier, and the screen a tab container shows for it (the strip itself
// never reads that).
struct PortfolioTabButtonViewItem {
    std::optional<std::string> title;
    std::optional<std::string> toolTips;
    // Named images: of an image-only button, or the icons of a text button (a
    // normal icon left-aligns the text).
    std::optional<std::string> normalImageName;
    std::optional<std::string> selectedImageName;
    std::optional<std::string> highlightImageName;
    QColor normalBGColor;
    QColor selectedBGColor;
    std::optional<std::string> identifier;
    bool selected = false;
    bool enable = false;
    // The strip finds an item's button by it: distinct within a strip, and never
    // -1.
    int64_t tag = 0;
    bool isImageOnly = false;
    ViewController* viewController = nullptr;  // owned by the tab container
};

}  // namespace kq
