/*
 * Supplies the address and parameters of one request; the server base is asked for at each call,
 * not stored at construction.
 */
#include "app/core/RequestCv.h"

#include "http/ResponseServersDomain.h"

namespace kq {

RequestCv::RequestCv(std::string appname, std::string packagename)
    : m_appname(std::move(appname)), m_packagename(std::move(packagename)) {}

std::string RequestCv::requestUrl() const {
    std::string base = ResponseServersDomain::getMainServers();
    // kPath has no leading slash, so one is added unless the base already ends in it.
    if (!base.empty() && base.back() != '/') {
        base += '/';
    }
    return base + std::string(kPath);
}

nlohmann::json RequestCv::requestParamsDic() const {
    return {{"appname", m_appname}, {"packagename", m_packagename}};
}

}  // namespace kq
