#pragma once

// The class operations of the process-wide objects, kept under the names the design gives them, for the
// shell alone: the owner (AppServices) calls each once and hands the object down; below the shell, code
// receives what it uses and cannot include this header.

namespace kq {
class CBnFile;
class StockMasterFile;
class TradeInstancetype;
}  // namespace kq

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

// Trade

// One registry of the brokers' sessions per process: a session's clean-up runs on its own thread until the
// very end and takes itself out of the registry that made it, which therefore outlives every session.
struct TradeInstancetype {
    static kq::TradeInstancetype& shareProxy();
};

}  // namespace kq::shell
