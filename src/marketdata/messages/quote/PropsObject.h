#pragma once

#include <string>

namespace kq {

// One named property of a security (its name and value texts), as the item base-information reply lists
// them.
class PropsObject {
public:
    PropsObject() = default;
    PropsObject(std::string propsName, std::string propsVal);

    const std::string& propsName() const { return m_propsName; }
    void setPropsName(std::string propsName) { m_propsName = std::move(propsName); }
    const std::string& propsVal() const { return m_propsVal; }
    void setPropsVal(std::string propsVal) { m_propsVal = std::move(propsVal); }

    friend bool operator==(const PropsObject&, const PropsObject&) = default;

private:
    std::string m_propsName;
    std::string m_propsVal;
};

}  // namespace kq
