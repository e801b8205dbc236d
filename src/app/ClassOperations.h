#pragma once

namespace kq {
class CBnFile;
class StockMasterFile;
}  // namespace kq

// The class operations of the process-wide objects, under the names the design gives them. Only the shell
// sees this header: below it, code receives the objects the owner made (AppServices) instead of asking for
// them.
namespace kq::shell {

// Reference tables

// The tables the owner made for its run, as the market-data service it handed them to answers from. Asked
// while no run is up (no delegate, no service), a fault of the caller: std::logic_error.
struct CBnFile {
    static kq::CBnFile& shareInstance();
};
struct StockMasterFile {
    static kq::StockMasterFile& shareInstance();
};

}  // namespace kq::shell
