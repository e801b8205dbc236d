#pragma once

#include <memory>

namespace kq {
class CBnFile;
class JZVFavorContractService;
class KQAppNoticeViewController;
class KQUndoManager;
class MarketDataPort;
class StockMasterFile;
class TradeInstancetype;
}  // namespace kq

// The process's objects that the design names by their class operations, kept under those names for the shell
// alone: this header is in the shell's target, so a feature, a screen or a core that calls one does not
// compile. The owner (AppServices) makes each once as it starts, hands it to the screens that use it, and
// frees it in its stop (freeClassObjects()). Main thread only.
namespace kq::shell {

// One back history for the whole window: the navigation's back action undoes the newest step of whichever
// screen registered it.
struct KQUndoManager {
    static kq::KQUndoManager& manager();
};

// One notice bar for the whole window: the shell's parts add and remove their notices on it, and the main
// window's toolbar shows it.
struct KQAppNoticeViewController {
    static kq::KQAppNoticeViewController& shareInstance();
};

// One watchlist store for the whole window, over the market-data port the owner hands it: every screen and
// feed of the watchlist reads and changes the same list.
struct JZVFavorContractService {
    // Makes the store over `port` (a missing port fails at once, std::invalid_argument); the user's file is
    // read when it is first asked for, once the user is known. A later call keeps the store made first.
    static void makeShared(std::shared_ptr<kq::MarketDataPort> port);
    // The store; the first call reads the file of the user known then. Asked for before makeShared() is a
    // fault of the program's order (std::logic_error).
    static const std::shared_ptr<kq::JZVFavorContractService>& shareInstance();
    // The quit's last copy of the user's list, once it was asked for (its file read); nothing otherwise.
    static void saveSharedForQuit();
};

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

// Frees what the class operations made, once the screens that used it and every thread are gone; a call
// after it makes the object anew (a later run in the same process: tests).
void freeClassObjects();

}  // namespace kq::shell
