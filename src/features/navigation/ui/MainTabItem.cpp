/*
 * Fills a tab item from its title and image names; the tracking image starts as a copy of the
 * selected one, read through `this` because the parameter of that name has already been moved
 * from.
 */
#include "features/navigation/ui/MainTabItem.h"

#include "ui/ThemeColors.h"

#include <utility>

namespace kq {

MainTabItem::MainTabItem(std::string title, std::string normalImageName, std::string selectedImageName,
                         bool selected)
    : title(std::move(title)),
      normalImageName(std::move(normalImageName)),
      selectedImageName(std::move(selectedImageName)),
      trackingImageName(this->selectedImageName),
      selectedBackGroundColor(ThemeColors::colorWithName("main-selection")),
      normalTitleColor(ThemeColors::colorWithName("main-navTitle")),
      selectedTitleColor(ThemeColors::colorWithName("main-navTitle-selected")),
      selected(selected) {}

}  // namespace kq
