#pragma once

#include <memory>

namespace kq {

class KQPollingModel;
struct KQNoticShowViewModel;

// The notice centre's item for a notice of the bar: grey-market and stock notices keep their code and no
// action, headlines get an identity of their own per text, every other notice keeps the producer's action.
std::shared_ptr<KQNoticShowViewModel> noticShowViewModelWithPollingModel(const KQPollingModel& model);

}  // namespace kq
