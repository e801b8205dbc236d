/*
 * Turns one JSON object of the broker directory into a record and derives its search and sort
 * keys. The constructor copies the fields first and then calls _kq_handleModel, which reads them
 * to build the full pinyin, the sort key and the index letter. Text is walked by UTF-8 sequence,
 * so multi-byte characters are compared and cut whole. The archive methods store the derived keys
 * with the plain fields, so a restored record is usable without deriving them again.
 */
#include "features/tradelogin/core/KQBrokerCerefListRecordModel.h"
#include "foundation/JsonNumber.h"

#include "platform/CheckedInteger.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "platform/MandarinLatinReader.h"
#include "platform/Transliterator.h"

#include <charconv>

namespace kq {
namespace {

// The separators a name's keys drop: brackets of every width, signs and the space.
const std::u32string& separators() {
    // Held as UTF-32 so that a full-width bracket is one element; searching single UTF-8 bytes
    // would hit parts of unrelated Chinese characters. Repeated entries make no difference to the
    // lookup.
    static const std::u32string set =
        U"\uFE5E\uFE5D()\uFF08\uFF09[]{}\uFF08#%-*+=_\uFF09\\|~(\uFF1C\uFF1E$%^&*)_+ ";
    return set;
}

// The byte length of the UTF-8 sequence that starts at `text[at]` (1 for a stray byte).
size_t sequenceLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 1;
    if (lead >= 0xF0) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    // A sequence cut short by the end of the text counts as one byte, so substr and decode stay
    // within the text. For example, a lone 0xE4 as the last byte gives 1, not 3.
    return at + length <= text.size() ? length : 1;
}

// Joins the payload bits of a sequence measured by sequenceLength, which must not be empty. The
// bytes EF BC 88 give 0xF000 | 0xF00 | 0x08 = U+FF08, the full-width opening bracket. A stray byte
// stands for its own value.
char32_t decode(std::string_view sequence) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(sequence[i]); };
    switch (sequence.size()) {
    case 2:
        return (char32_t(byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3:
        return (char32_t(byte(0) & 0x0F) << 12) | (char32_t(byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    case 4:
        return (char32_t(byte(0) & 0x07) << 18) | (char32_t(byte(1) & 0x3F) << 12) |
               (char32_t(byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    default:
        return byte(0);
    }
}

std::string_view firstCharacter(std::string_view text) {
    return text.empty() ? text : text.substr(0, sequenceLength(text, 0));
}

bool isAsciiLetter(std::string_view character) {
    return character.size() == 1 &&
           ((character[0] >= 'A' && character[0] <= 'Z') || (character[0] >= 'a' && character[0] <= 'z'));
}

// A missing key and a JSON null both give nothing, while "" stays a present, empty text. Other
// types are kept as their JSON text, so the number 1234 becomes "1234".
std::optional<std::string> textMember(const nlohmann::json& dic, const char* key) {
    const auto it = dic.find(key);
    if (it == dic.end() || it->is_null()) {
        return std::nullopt;
    }
    if (it->is_string()) {
        return it->get<std::string>();
    }
    return it->dump();
}

std::optional<int32_t> intMember(const nlohmann::json& dic, const char* key) {
    const auto it = dic.find(key);
    if (it == dic.end()) {
        return std::nullopt;
    }
    if (it->is_number()) {
        return JsonNumber::of<int32_t>(*it);
    }
    if (it->is_string()) {
        const auto& text = it->get_ref<const std::string&>();
        int32_t value = 0;
        // Reads the leading digits and ignores the rest: "12a" gives 12. Text without leading
        // digits, or a number too large for int32_t, leaves the 0 set above.
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }
    return std::nullopt;
}

void encodeText(KeyedArchiver& coder, const std::optional<std::string>& value, std::string_view key) {
    // An absent field writes no key, which keeps it distinct from an empty string in the archive.
    if (value) {
        coder.encodeString(*value, key);
    }
}

}  // namespace

std::string KQBrokerCerefListRecordModel::removeSeparators(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = sequenceLength(text, at);
        const auto sequence = text.substr(at, length);
        // A stray byte decodes to a value from 0x80 to 0xFF, which is not in the set, so malformed
        // input is kept as it is.
        if (separators().find(decode(sequence)) == std::u32string::npos) {
            kept.append(sequence);
        }
        at += length;
    }
    return kept;
}

KQBrokerCerefListRecordModel::KQBrokerCerefListRecordModel(const nlohmann::json& dic,
                                                           const FullPinyin& fullPinyin) {
    if (dic.is_object()) {
        ceref = textMember(dic, "ceref");
        NameStartLetter = textMember(dic, "NameStartLetter");
        Ratype = intMember(dic, "Ratype").value_or(0);
        NamePinYin = textMember(dic, "NamePinYin");
        Name = textMember(dic, "Name");
        NameLetter = textMember(dic, "NameLetter");
        Name_CHS = textMember(dic, "Name_CHS");
        Name_CHT = textMember(dic, "Name_CHT");
        namePinYin_Full = textMember(dic, "namePinYin_Full");
    }
    // Must follow the copying, since the keys are built from those fields. It runs for a
    // non-object too, which then gets an empty sortID and the letter "#".
    _kq_handleModel(fullPinyin);
}

std::shared_ptr<KQBrokerCerefListRecordModel> KQBrokerCerefListRecordModel::initWithDic(
    const nlohmann::json& dic, const FullPinyin& fullPinyin) {
    return std::make_shared<KQBrokerCerefListRecordModel>(dic, fullPinyin);
}

std::string KQBrokerCerefListRecordModel::fullPinyinOf(std::string_view nameChs) {
    return removeSeparators(Transliterator::mandarinToLatin(nameChs));
}

std::string KQBrokerCerefListRecordModel::fullPinyinOf(std::string_view nameChs,
                                                       MandarinLatinReader& reader) {
    return removeSeparators(reader.read(nameChs));
}

void KQBrokerCerefListRecordModel::_kq_handleModel(const FullPinyin& fullPinyin) {
    // The derived pinyin replaces any value the JSON gave; without a simplified name the JSON's
    // own value stays.
    if (Name_CHS && !Name_CHS->empty()) {
        namePinYin_Full = fullPinyin ? fullPinyin(*Name_CHS) : fullPinyinOf(*Name_CHS);
    }
    std::string letter;
    if (NamePinYin && !NamePinYin->empty()) {
        sortID = removeSeparators(*NamePinYin);
        // Taken after the separators are gone, so "(ABC" is filed under A. A pinyin made up of
        // separators alone leaves an empty letter, which ends as "#".
        letter = std::string(firstCharacter(*sortID));
    } else {
        // A firm known only by its name sorts after the pinyin-keyed firms of the same first character.
        const std::string name = Name.value_or("");
        const auto first = firstCharacter(name);
        // "Acme" becomes "A~cme": '~' is 0x7E, above every ASCII letter, so it follows a key such
        // as "AZ". An empty name stays an empty key without the tilde.
        sortID = std::string(first) + (first.empty() ? "" : "~") + name.substr(first.size());
        letter = std::string(first);
        if (letter.size() == 1 && letter[0] >= 'a' && letter[0] <= 'z') {
            letter[0] = static_cast<char>(letter[0] - 'a' + 'A');
        }
    }
    // Chinese characters, digits and an empty letter all fall under "#".
    NameStartLetterNew = isAsciiLetter(letter) ? letter : std::string(kOtherLetter);
}

// The key strings are the stored format shared with initWithCoder, so a key must be changed in
// both places, and values saved under the old one would no longer be found.
void KQBrokerCerefListRecordModel::encodeWithCoder(KeyedArchiver& coder) const {
    encodeText(coder, ceref, "ceref");
    encodeText(coder, NameStartLetter, "NameStartLetter");
    coder.encodeInt32(Ratype, "Ratype");
    encodeText(coder, NamePinYin, "NamePinYin");
    encodeText(coder, Name, "Name");
    encodeText(coder, NameLetter, "NameLetter");
    encodeText(coder, Name_CHS, "Name_CHS");
    encodeText(coder, Name_CHT, "Name_CHT");
    encodeText(coder, sortID, "sortID");
    encodeText(coder, NameStartLetterNew, "NameStartLetterNew");
    encodeText(coder, namePinYin_Full, "namePinYin_Full");
}

// Takes sortID and the other derived keys as they were saved and does not call _kq_handleModel, so
// a change to the derivation does not reach records already archived. Missing fields do not make
// it fail.
bool KQBrokerCerefListRecordModel::initWithCoder(const KeyedUnarchiver& coder) {
    ceref = coder.decodeString("ceref");
    NameStartLetter = coder.decodeString("NameStartLetter");
    Ratype = coder.decodeInt32("Ratype");
    NamePinYin = coder.decodeString("NamePinYin");
    Name = coder.decodeString("Name");
    NameLetter = coder.decodeString("NameLetter");
    Name_CHS = coder.decodeString("Name_CHS");
    Name_CHT = coder.decodeString("Name_CHT");
    sortID = coder.decodeString("sortID");
    NameStartLetterNew = coder.decodeString("NameStartLetterNew");
    namePinYin_Full = coder.decodeString("namePinYin_Full");
    return true;
}

}  // namespace kq
