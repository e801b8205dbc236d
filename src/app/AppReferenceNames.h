#pragma once

#include <memory>

namespace kq {

class CBnFile;
class KQReferenceNames;
class StockBaseInfroManager;

// The names the broker replies give their rows: securities from `securities`, brokers in English from
// `brokers`. Both tables must outlive the answerer; without one installed the name columns stay empty.
std::shared_ptr<const KQReferenceNames> makeReferenceNames(const StockBaseInfroManager& securities,
                                                           const CBnFile& brokers);

}  // namespace kq
