#include "http/RequestNewNoticeList.h"

#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestNewNoticeList::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestNewNoticeList::requestParamsDic() const {
    return nlohmann::json{{"code", code}, {"num", num}};
}

}  // namespace kq
