#pragma once

namespace kq {

// Registers the quote reply classes with the protocol parser's standard tables and installs the request
// makers of the transport's shortcuts. Called once at start-up, before the first connection is made;
// calling it again changes nothing.
void registerQuoteMessages();

}  // namespace kq
