#pragma once

#include "ui/KQBaseViewController.h"

#include <functional>
#include <memory>

namespace kq {

// The strip across the top of the stock page that offers real-time quotes. The page decides the offer; the
// account screens draw it and act on it, and the shell hands the page a maker, as no feature includes
// another's.
class PackageOfferStrip : public KQBaseViewController {
public:
    enum class Offer { applyHK, buyHK, buyUS };
    using Maker = std::function<std::unique_ptr<PackageOfferStrip>()>;

    virtual void showOffer(Offer offer) = 0;
};

}  // namespace kq
