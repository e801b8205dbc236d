#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// The update offer of a configuration document: which version is current, where to get it and how to
// word the prompt. The version check of the application shell reads it.
class CvDataModel {
public:
    CvDataModel() = default;
    // Fills the fields from the entries of the same names; other entries and a non-object are ignored.
    explicit CvDataModel(const nlohmann::json& dic);

    int64_t status() const { return m_status; }
    void setStatus(int64_t value) { m_status = value; }
    const std::string& title() const { return m_title; }
    void setTitle(std::string value) { m_title = std::move(value); }
    const std::string& command() const { return m_command; }
    void setCommand(std::string value) { m_command = std::move(value); }
    const std::string& content() const { return m_content; }
    void setContent(std::string value) { m_content = std::move(value); }
    const std::string& lastversion() const { return m_lastversion; }
    void setLastversion(std::string value) { m_lastversion = std::move(value); }
    const std::string& packagename() const { return m_packagename; }
    void setPackagename(std::string value) { m_packagename = std::move(value); }
    const std::string& url() const { return m_url; }
    void setUrl(std::string value) { m_url = std::move(value); }
    const std::string& url1() const { return m_url1; }
    void setUrl1(std::string value) { m_url1 = std::move(value); }
    const std::string& urlSandBox() const { return m_urlSandBox; }
    void setUrlSandBox(std::string value) { m_urlSandBox = std::move(value); }
    const std::string& urlOfficial() const { return m_urlOfficial; }
    void setUrlOfficial(std::string value) { m_urlOfficial = std::move(value); }
    const std::string& version() const { return m_version; }
    void setVersion(std::string value) { m_version = std::move(value); }
    double blockMonitor() const { return m_blockMonitor; }
    void setBlockMonitor(double value) { m_blockMonitor = value; }
    double cpuMonitor() const { return m_cpuMonitor; }
    void setCpuMonitor(double value) { m_cpuMonitor = value; }

private:
    int64_t m_status = 0;
    std::string m_title;
    std::string m_command;
    std::string m_content;
    std::string m_lastversion;
    std::string m_packagename;
    std::string m_url;
    std::string m_url1;
    std::string m_urlSandBox;
    std::string m_urlOfficial;
    std::string m_version;
    double m_blockMonitor = 0;
    double m_cpuMonitor = 0;
};

}  // namespace kq
