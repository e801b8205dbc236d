/*
 * Copies the known entries of one JSON object into the fields, each read through the JsonValue
 * helper for its type.
 */
#include "foundation/CvDataModel.h"

#include "foundation/JsonValue.h"

namespace kq {

CvDataModel::CvDataModel(const nlohmann::json& dic) {
    // Leaves the in-class defaults standing, empty texts and zeros, so a caller cannot tell a
    // non-object from an object with none of these entries.
    if (!dic.is_object()) {
        return;
    }
    const auto text = [&dic](const char* key) { return JsonValue::stringValue(JsonValue::member(dic, key)); };
    const auto number = [&dic](const char* key) {
        return JsonValue::doubleValue(JsonValue::member(dic, key));
    };
    m_status = JsonValue::intValue(JsonValue::member(dic, "status"));
    m_title = text("title");
    m_command = text("command");
    m_content = text("content");
    m_lastversion = text("lastversion");
    m_packagename = text("packagename");
    m_url = text("url");
    m_url1 = text("url1");
    m_urlSandBox = text("urlSandBox");
    m_urlOfficial = text("urlOfficial");
    m_version = text("version");
    m_blockMonitor = number("blockMonitor");
    m_cpuMonitor = number("cpuMonitor");
}

}  // namespace kq
