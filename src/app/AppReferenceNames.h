#pragma once

#include <memory>

namespace kq {

class KQReferenceNames;
class ReferencePort;

// The names the broker replies give their rows: securities and brokers in English from the tables
// `reference` answers from at the time of each reply, which the owner of a run makes and frees; without an
// answerer installed the name columns stay empty.
std::shared_ptr<const KQReferenceNames> makeReferenceNames(std::shared_ptr<const ReferencePort> reference);

}  // namespace kq
