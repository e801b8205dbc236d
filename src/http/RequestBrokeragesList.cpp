/*
 * Asks for one page of brokerages and reads the reply. The request picks its path by type and puts
 * its parameters in the query of a GET; send() blocks for the reply and hands it to the response,
 * which fills its counts and list only from a non-empty "data" object.
 */
#include "http/RequestBrokeragesList.h"

#include "http/RequestManager.h"
#include "http/ResponseServersDomain.h"

namespace kq {
namespace {

// Skips blanks, takes one sign, then stops at the first non-digit: " 12abc" gives 12, "-5" gives
// -5 and "abc" gives 0.
int32_t brokeragesLeadingNumber(std::string_view text) {
    int64_t value = 0;
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // Capped at each digit, so the next multiplication cannot overflow the 64-bit value:
        // "99999999999" ends as 2147483647, and its negative still fits in 32 bits.
        value = std::min<int64_t>(value * 10 + (text[at] - '0'), INT32_MAX);
    }
    return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace

RequestBrokeragesList::RequestBrokeragesList(int32_t type, std::string market, std::string_view page,
                                             std::string_view pageNumber)
    : m_type(type),
      m_martket(std::move(market)),
      m_page(brokeragesLeadingNumber(page)),
      m_pageNumber(brokeragesLeadingNumber(pageNumber)) {}

std::string RequestBrokeragesList::requestUrl() const {
    const std::string_view path = m_type == 0 ? kPathRegister : m_type == 1 ? kPathIntegrat : kPathBrokerage;
    return ResponseServersDomain::getMainServers() + std::string(path);
}

nlohmann::json RequestBrokeragesList::requestParamsDic() const {
    return nlohmann::json{{"uid", userId()},
                          {"market", m_martket},
                          {"mode", m_mode},
                          {"page", std::to_string(m_page)},
                          {"num", std::to_string(m_pageNumber)}};
}

void ResponseBrokeragesList::reinit() {
    Response::reinit();
    m_count = 0;
    m_pageCount = 0;
    m_list.reset();
}

void ResponseBrokeragesList::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    if (!dic.is_object()) {
        return;
    }
    const auto data = dic.find(kKeyData);
    if (data == dic.end() || !data->is_object() || data->empty()) {
        return;
    }
    // intValue() can answer with the marker kResultNull, which must not show up as a count, so it
    // is read as 0.
    const auto figure = [](const nlohmann::json& value) -> int64_t {
        const int32_t number = intValue(value);
        return number == kResultNull ? 0 : number;
    };
    if (const auto it = data->find("count"); it != data->end()) {
        m_count = figure(*it);
    }
    if (const auto it = data->find("pageCount"); it != data->end()) {
        m_pageCount = figure(*it);
    }
    const auto list = data->find("list");
    if (list == data->end() || !list->is_array() || list->empty()) {
        return;
    }
    // Created before the entries are checked: an array holding no usable entry gives an empty
    // list, not an absent one.
    m_list.emplace();
    for (const auto& entry : *list) {
        if (entry.is_object() && !entry.empty()) {
            m_list->push_back(BrokerageInfo::initWithDic(entry));
        }
    }
}

std::shared_ptr<ResponseBrokeragesList> ResponseBrokeragesList::send(const RequestBrokeragesList& request) {
    const auto reply = RequestManager::getRequestWithURLString(request.getRequestURL());
    // A missing reply goes on as JSON null, so the caller gets a response object to read in that
    // case too.
    return Response::objectWithDic<ResponseBrokeragesList>(reply.value_or(nullptr));
}

}  // namespace kq
