/*
 * Builds a set of web addresses from one JSON object: most fields are copied as they stand, while
 * two of them can fall back to a variant picked by language number in withVariant().
 */
#include "foundation/JQWExtra.h"

#include "foundation/JQWConfigValue.h"

namespace kq {

namespace {

using V = JQWConfigValue;

// The address under `key`, else the variant of the interface language when the document has one.
std::string withVariant(const nlohmann::json& dic, const char* key, const char* chs, const char* cht,
                        const char* en, uint64_t lang) {
    // Holding text is enough, even an empty one: "" under the main key is returned and the
    // variants are not consulted.
    if (V::hasText(dic, key)) {
        return V::text(V::member(dic, key));
    }
    if (V::hasText(dic, chs) && lang == 1) {
        return V::text(V::member(dic, chs));
    }
    if (V::hasText(dic, cht) && lang == 2) {
        return V::text(V::member(dic, cht));
    }
    if (V::hasText(dic, en) && lang == 3) {
        return V::text(V::member(dic, en));
    }
    // Also the result when the chosen language has no variant; another language's address is not
    // used instead. With lang 2 and only a _CHS member, the address stays empty.
    return {};
}

}  // namespace

JQWExtra::JQWExtra(const nlohmann::json& dic, uint64_t lang)
    : m_depositURL(V::text(V::member(dic, "depositURL"))),
      m_withdrawlURL(V::text(V::member(dic, "withdrawlURL"))),
      m_capitalFlowURL(V::text(V::member(dic, "capitalFlowURL"))),
      m_forgetPassUrl(
          withVariant(dic, "forgetPassUrl", "forgetPassUrl_CHS", "forgetPassUrl_CHT", "forgetPassUrl_EN", lang)),
      m_forgetPassUrl_CHS(V::text(V::member(dic, "forgetPassUrl_CHS"))),
      m_forgetPassUrl_CHT(V::text(V::member(dic, "forgetPassUrl_CHT"))),
      m_forgetPassUrl_EN(V::text(V::member(dic, "forgetPassUrl_EN"))),
      m_disclaimerURL(
          withVariant(dic, "disclaimerURL", "disclaimerURL_CHS", "disclaimerURL_CHT", "disclaimerURL_EN", lang)),
      m_disclaimerURL_CHS(V::text(V::member(dic, "disclaimerURL_CHS"))),
      m_disclaimerURL_CHT(V::text(V::member(dic, "disclaimerURL_CHT"))),
      m_disclaimerURL_EN(V::text(V::member(dic, "disclaimerURL_EN"))),
      m_lv2URL(V::textMap(V::member(dic, "lv2URL"))) {}

}  // namespace kq
