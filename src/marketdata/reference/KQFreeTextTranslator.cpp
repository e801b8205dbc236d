/*
 * Translates text by replacing phrases from a table of key=value lines. Loading stores the lines
 * unparsed, and translateWithStringValue() splits and applies them at each call, in file order.
 * Without a table, text for a language other than English still has its double spaces reduced and,
 * for Traditional Chinese, its characters converted. A failed load drops the table that was there.
 */
#include "marketdata/reference/KQFreeTextTranslator.h"

#include "foundation/AppSetting.h"
#include "foundation/OBCConvertor.h"
#include "marketdata/reference/ReferenceFile.h"
#include "platform/Bundle.h"

namespace kq {

namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Every occurrence of `key` replaced, letter case aside, in one left-to-right pass. Case is folded for ASCII
// letters only: the keys are English phrases, and other bytes must match exactly.
std::string replaceIgnoringCase(const std::string& text, std::string_view key, std::string_view value) {
    std::string result;
    result.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // False when the key would run past the end of the text, which keeps text[i + k] in range.
        bool match = i + key.size() <= text.size();
        for (size_t k = 0; match && k < key.size(); ++k) {
            match = lower(text[i + k]) == lower(key[k]);
        }
        if (match) {
            result.append(value);
            i += key.size();
        } else {
            result.push_back(text[i]);
            ++i;
        }
    }
    return result;
}

// One pass that does not look at its own output: with two spaces replaced by one, four spaces
// become two. `from` must not be empty, or the scan would never advance.
std::string replaceAll(const std::string& text, std::string_view from, std::string_view to) {
    std::string result;
    size_t start = 0;
    while (true) {
        const size_t found = text.find(from, start);
        if (found == std::string::npos) {
            result.append(text, start);
            return result;
        }
        result.append(text, start, found - start).append(to);
        start = found + from.size();
    }
}

}  // namespace

void KQFreeTextTranslator::readFile() {
    const auto path = Bundle::pathForResource(kResourceName, kResourceType);
    if (!path) {
        m_dataArray.store(nullptr);
        return;
    }
    readFileWithPath(*path);
}

void KQFreeTextTranslator::readFileWithPath(const std::filesystem::path& path) {
    const auto text = ReferenceFile::readText(path, TextEncoding::GB18030);
    if (!text) {
        m_dataArray.store(nullptr);
        return;
    }
    m_dataArray.store(std::make_shared<const Table>(ReferenceFile::splitLines(*text)));
}

void KQFreeTextTranslator::clean() {
    m_dataArray.store(nullptr);
}

std::optional<std::string> KQFreeTextTranslator::translateWithStringValue(std::string_view text) const {
    if (text.empty()) {
        return std::nullopt;
    }
    const uint64_t lang = AppSetting::defaultSetting().lang();
    // English gets the text back as it came, double spaces included.
    if (lang == AppSetting::kLangEnglish) {
        return std::string(text);
    }
    std::string working = replaceAll(std::string(text), "  ", " ");
    if (const auto table = m_dataArray.load()) {
        for (const auto& line : *table) {
            const auto parts = ReferenceFile::split(line, "=");
            if (parts.size() < 2) {
                continue;
            }
            const std::string_view key = ReferenceFile::trim(parts[0]);
            // An empty key would match everywhere without advancing, so such lines are skipped.
            // Each line works on the result of the ones before it, so a longer phrase must stand
            // ahead of a shorter one it contains. The key is trimmed, but the value goes in with
            // its spaces.
            if (!key.empty()) {
                working = replaceIgnoringCase(working, key, parts[1]);
            }
        }
    }
    // Runs last so that the replacements are converted along with the rest of the text.
    if (lang == AppSetting::kLangTraditionalChinese) {
        return OBCConvertor::getInstance().s2t(working);
    }
    return working;
}

}  // namespace kq
