#include "trade/brokers/KQTradeBrokerDifferenceObj.h"

#include "trade/brokers/JQWBrokerDifferenceObj.h"
#include "trade/brokers/JWXBrokerDifferenceObj.h"
#include "trade/brokers/KJQBrokerDifferenceObj.h"
#include "trade/brokers/QJVBrokerDifferenceObj.h"
#include "trade/brokers/QVBBrokerDifferenceObj.h"
#include "trade/brokers/VXJBrokerDifferenceObj.h"
#include "trade/brokers/WJXBrokerDifferenceObj.h"
#include "trade/brokers/XWZBrokerDifferenceObj.h"

#include <array>
#include <functional>

namespace kq {

namespace {

using Maker = std::shared_ptr<KQCommBrokerDifferenceObj> (*)(std::string org);

template <class T>
std::shared_ptr<KQCommBrokerDifferenceObj> make(std::string org) {
    return std::make_shared<T>(std::move(org));
}

struct BrokerClass {
    std::string_view org;
    Maker maker;
};

constexpr std::array<BrokerClass, 8> kBrokerClasses{{
    {VXJBrokerDifferenceObj::kOrg, &make<VXJBrokerDifferenceObj>},
    {XWZBrokerDifferenceObj::kOrg, &make<XWZBrokerDifferenceObj>},
    {JWXBrokerDifferenceObj::kOrg, &make<JWXBrokerDifferenceObj>},
    {JQWBrokerDifferenceObj::kOrg, &make<JQWBrokerDifferenceObj>},
    {WJXBrokerDifferenceObj::kOrg, &make<WJXBrokerDifferenceObj>},
    {QVBBrokerDifferenceObj::kOrg, &make<QVBBrokerDifferenceObj>},
    {QJVBrokerDifferenceObj::kOrg, &make<QJVBrokerDifferenceObj>},
    {KJQBrokerDifferenceObj::kOrg, &make<KJQBrokerDifferenceObj>},
}};

}  // namespace

std::shared_ptr<KQTradeBrokerDifferenceProtocol> KQTradeBrokerDifferenceObj::objForOrg(
    const std::optional<std::string>& org) const {
    std::shared_ptr<KQCommBrokerDifferenceObj> made;
    if (org) {
        for (const BrokerClass& entry : kBrokerClasses) {
            if (entry.org == *org) {
                made = entry.maker(*org);
                break;
            }
        }
    }
    if (!made) {
        made = std::make_shared<KQCommBrokerDifferenceObj>(org);
    }
    made->setPresenter(m_presenter);
    return made;
}

}  // namespace kq
