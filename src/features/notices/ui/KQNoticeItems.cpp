/*
 * Converts a notice of the bar into the item the notice centre keeps, stamped with the present
 * time. The notice's type decides what sctock holds and whether an action goes along.
 */
#include "features/notices/ui/KQNoticeItems.h"

#include "features/notices/core/KQNoticShowViewModel.h"
#include "features/notices/ui/KQPollingModel.h"

namespace kq {

std::shared_ptr<KQNoticShowViewModel> noticShowViewModelWithPollingModel(const KQPollingModel& model) {
    auto item = KQNoticShowViewModel::objectWithType(model.type, model.identifier);
    item->noticeName = KQNoticShowViewModel::nameOfTitle(model.title);
    item->content = model.stringValue.value_or(std::string());
    item->timeDate = std::chrono::system_clock::now();
    item->sctock = model.contentString;
    // Captures a copy of the handle, so the action still works after the bar has dropped its
    // model. A missing argument becomes an empty string.
    auto action = [handle = model.actionHandle](const std::optional<std::string>& argument) {
        if (handle) handle(argument.value_or(std::string()));
    };
    if (model.type == KQNoticShowViewModel::kTypeGreyMarket ||
        model.type == KQNoticShowViewModel::kTypeStock) {
        // For these kinds the identifier is the security's code and replaces the content text set
        // above; returning here leaves the action out.
        item->sctock = model.identifier;
        return item;
    }
    if (model.type == KQNoticShowViewModel::kTypeHeadline) {
        item->noticeID = KQNoticShowViewModel::headlineIdentity(model.identifier, item->content);
    }
    // Set only when there is a real handle, so that testing item->actionHandle tells whether a
    // click does something.
    if (model.actionHandle) item->actionHandle = std::move(action);
    return item;
}

}  // namespace kq
