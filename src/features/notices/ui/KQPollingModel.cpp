/*
 * Makes notice items that are ready to show; the default colour is looked up once, when the item
 * is made, and stays with it.
 */
#include "features/notices/ui/KQPollingModel.h"

#include "ui/ThemeColors.h"

namespace kq {

std::shared_ptr<KQPollingModel> KQPollingModel::objectWithIdentifier(std::string identifier, int16_t type) {
    auto model = std::make_shared<KQPollingModel>();
    model->identifier = std::move(identifier);
    model->type = type;
    model->textColor = ThemeColors::colorWithName(kDefaultColorKey);
    return model;
}

}  // namespace kq
