/*
 * Holds one label of a subject as five optional texts, filled from JSON through the constructor,
 * create() or initWithDic(). SubjectInList makes one for each object in its "labels" array and
 * shares it by pointer. The getters return references into the record, so these last no longer
 * than the record or the next change to the field.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// One label of a subject. A null value is the empty text (but for "id", which is then absent), an absent one
// nothing.
class TagInSubject {
public:
    TagInSubject() = default;
    explicit TagInSubject(const nlohmann::json& dic) { initWithDic(dic); }
    static std::shared_ptr<TagInSubject> create(const nlohmann::json& dic) {
        return std::make_shared<TagInSubject>(dic);
    }
    // Assigns all five fields, so nothing from an earlier dictionary remains; anything but an
    // object leaves them all absent.
    void initWithDic(const nlohmann::json& dic);

    const std::optional<std::string>& m_id() const { return m_idValue; }
    void setM_id(std::optional<std::string> value) { m_idValue = std::move(value); }
    const std::optional<std::string>& m_serialno() const { return m_serialnoValue; }
    void setM_serialno(std::optional<std::string> value) { m_serialnoValue = std::move(value); }
    const std::optional<std::string>& m_name() const { return m_nameValue; }
    void setM_name(std::optional<std::string> value) { m_nameValue = std::move(value); }
    const std::optional<std::string>& m_desc() const { return m_descValue; }
    void setM_desc(std::optional<std::string> value) { m_descValue = std::move(value); }
    const std::optional<std::string>& m_logo() const { return m_logoValue; }
    void setM_logo(std::optional<std::string> value) { m_logoValue = std::move(value); }

private:
    // A numeric id is held as its decimal text: 17 becomes "17".
    std::optional<std::string> m_idValue;
    std::optional<std::string> m_serialnoValue;
    std::optional<std::string> m_nameValue;
    std::optional<std::string> m_descValue;
    std::optional<std::string> m_logoValue;
};

}  // namespace kq
