#pragma once

namespace kq {

// Registers the history, tick, broker, watchlist-block, index-contribution and money-flow reply classes with
// the protocol parser's standard tables (the multi-packet ones as joined replies, also for the legacy
// session), and hands the items-data reply its money-flow history class. Called once at start-up, after
// registerQuoteMessages(); calling it again changes nothing.
void registerHistoryMessages();

}  // namespace kq
