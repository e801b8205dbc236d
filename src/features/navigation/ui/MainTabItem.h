#pragma once

#include <QColor>

#include <string>

namespace kq {

class ViewController;

// One tab of the main modes' strip: its title (also its identity in the strip), its icons, colours and state,
// and the screen it stands for (the owner's, never touched by the strip).
struct MainTabItem {
    // The colours come from the theme when the item is made.
    MainTabItem(std::string title, std::string normalImageName, std::string selectedImageName, bool selected);

    std::string title;
    // An asset loaded by name.
    std::string normalImageName;
    // Theme image keys.
    std::string selectedImageName;
    std::string trackingImageName;
    QColor selectedBackGroundColor;
    QColor normalTitleColor;
    QColor selectedTitleColor;
    ViewController* viewController = nullptr;
    bool selected = false;
    bool hidRedDot = true;
};

}  // namespace kq
