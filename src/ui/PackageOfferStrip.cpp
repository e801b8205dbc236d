/*
 * Keeps one maker for the whole program: setMaker() replaces it, make() calls it for a new strip
 * or returns null while none is set.
 */
#include "ui/PackageOfferStrip.h"

namespace kq {

namespace {

PackageOfferStrip::Maker& packageOfferStripMaker() {
    static PackageOfferStrip::Maker maker;
    return maker;
}

}  // namespace

void PackageOfferStrip::setMaker(Maker maker) {
    packageOfferStripMaker() = std::move(maker);
}

std::unique_ptr<PackageOfferStrip> PackageOfferStrip::make() {
    const Maker& maker = packageOfferStripMaker();
    return maker ? maker() : nullptr;
}

}  // namespace kq
