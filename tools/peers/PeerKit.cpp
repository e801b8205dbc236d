// Replaced by the market-data and HTTP test peers.
namespace kq::peers {
int peerKitVersion() { return 1; }
}
