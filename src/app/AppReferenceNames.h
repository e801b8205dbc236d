#pragma once

namespace kq {

// Has the broker replies name their securities from the security master and their brokers in English from
// the broker-number table: without it their name columns stay empty.
void installReferenceNames();

}  // namespace kq
