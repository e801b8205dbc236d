/*
 * Turns the dialog's positions and texts into one search record and builds the request from it.
 * InitWAOpt puts the record at its defaults, the setters then change single fields, and
 * requestWithStockCode hands the record and the issuer to a new request. Range texts go through
 * parseNumber and land where boundOf points. issuersOf stands apart: it uses no instance state and
 * derives the issuer choices from warrant names.
 */
#include "features/warrant/core/WarrantSearchConditions.h"

#include "marketdata/messages/quote/VEZ_WarrantSearch_Request.h"
#include "marketdata/reference/CGroupFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kq {

namespace {

// The UTF-8 characters of a text, each as its bytes; an invalid lead byte counts as one character.
std::vector<std::string> warrantNameCharacters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        // The tests run from the highest lead byte down, since each lower threshold also matches
        // the longer forms. Bytes below 0xC0, stray continuation bytes among them, keep length 1.
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        // A character cut off at the end of the text is shortened to the bytes left, so the walk
        // ends exactly at text.size().
        length = std::min(length, text.size() - i);
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace

void WarrantSearchConditions::InitWAOpt() {
    m_Issue.clear();
    m_WAOpt = WarrantsAnlyOpt{};
    // Set after the record is reset, which would otherwise wipe it. Any type other than CBBC
    // searches warrants.
    m_WAOpt.cWarrantType = m_warrantType == VEZ_WarrantSearch_Request::kCTypeCBBC
                               ? VEZ_WarrantSearch_Request::kCTypeCBBC
                               : VEZ_WarrantSearch_Request::kCTypeWarrant;
}

void WarrantSearchConditions::setCallPutPosition(int position) {
    // Position 3 gives 2; positions 0 and 1 both give 0, as the clamp keeps the placeholder from
    // becoming -1.
    m_WAOpt.flagCallPut = std::max(0, position - 1);
}

void WarrantSearchConditions::setTimeRelayPosition(int position) {
    m_WAOpt.nTimeRelay = std::max(0, position - 1);
}

void WarrantSearchConditions::setMoneynessPosition(int position) {
    m_WAOpt.nMoneyness = std::max(0, position - 1);
}

void WarrantSearchConditions::setIssue(std::string_view text) {
    if (text.empty()) {
        return;
    }
    m_Issue = text == kAllIssuersEnglish ? std::string(kAllIssuers) : std::string(text);
}

bool WarrantSearchConditions::isNumberText(std::string_view text) {
    return parseNumber(text).has_value();
}

std::optional<float> WarrantSearchConditions::parseNumber(std::string_view text) {
    // At most 32 characters keeps the magnitude below 1e32, inside a float's range of about
    // 3.4e38.
    if (text.empty() || text.size() > 32) {
        return std::nullopt;
    }
    bool point = false;
    bool digit = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-' && i == 0) {
            continue;
        }
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        digit = true;
    }
    // Refuses "-", "." and "-.", which get through the loop without a digit.
    if (!digit) {
        return std::nullopt;
    }
    // from_chars reads the C locale's form whatever the process locale is.
    float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed; a number read from just its beginning is refused.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

float* WarrantSearchConditions::boundOf(Range range, bool upper) {
    WarrantsAnlyOpt& o = m_WAOpt;
    switch (range) {
    case Range::Moneyness:
        return upper ? &o.fMoneyVal2 : &o.fMoneyVal1;
    case Range::Premium:
        return upper ? &o.fYJ2 : &o.fYJ1;
    case Range::Volatility:
        return upper ? &o.fYsbf2 : &o.fYsbf1;
    case Range::Delta:
        return upper ? &o.fDelta2 : &o.fDelta1;
    case Range::Ratio:
        return upper ? &o.fHgbl2 : &o.fHgbl1;
    case Range::EffectiveGearing:
        return upper ? &o.fYxgg2 : &o.fYxgg1;
    case Range::Strike:
        return upper ? &o.fXsj2 : &o.fXsj1;
    case Range::CallPrice:
        return upper ? &o.fShj2 : &o.fShj1;
    case Range::CallPriceSpread:
        return upper ? &o.fShjc2 : &o.fShjc1;
    case Range::Gearing:
        return upper ? &o.fGgbl2 : &o.fGgbl1;
    }
    // Reached for a value outside the enum; setBound answers false on the null.
    return nullptr;
}

bool WarrantSearchConditions::setBound(Range range, bool upper, std::string_view text) {
    if (text.empty()) {
        return true;
    }
    const auto value = parseNumber(text);
    // Points into m_WAOpt, so the assignment below changes the record itself. The lower and upper
    // bounds are not compared with each other.
    float* bound = boundOf(range, upper);
    if (!value || bound == nullptr) {
        return false;
    }
    *bound = *value;
    return true;
}

std::shared_ptr<VEZ_WarrantSearch_Request> WarrantSearchConditions::requestWithStockCode(
    const std::string& stockCode) const {
    auto request = VEZ_WarrantSearch_Request::requestWithStockCode(stockCode);
    request->setIssue(m_Issue);
    request->setWarrantsAnlyOpt(&m_WAOpt);
    return request;
}

std::vector<std::string> WarrantSearchConditions::issuersOf(const std::vector<CorrStock>& warrantCorrStock,
                                                            const NameOfCode& nameOfCode) {
    std::vector<std::string> issuers;
    if (!nameOfCode) {
        return issuers;
    }
    for (const CorrStock& underlying : warrantCorrStock) {
        for (const std::string& code : underlying.itemsArray) {
            const auto name = nameOfCode(code);
            if (!name) {
                continue;
            }
            const auto characters = warrantNameCharacters(*name);
            // Five characters guarantee that positions 2 and 3, counted from 0, exist for the
            // reads below.
            if (characters.size() < kShortestNamed) {
                continue;
            }
            const std::string& first = characters[kIssuerPosition];
            if (static_cast<unsigned char>(first[0]) <= 0x80) {
                continue;
            }
            const std::string issuer = first + characters[kIssuerPosition + 1];
            // A linear search over a vector keeps the issuers in the order they are first met,
            // which a sorted set would lose.
            if (std::find(issuers.begin(), issuers.end(), issuer) != issuers.end()) {
                continue;
            }
            issuers.push_back(issuer);
            // The last issuer is added before the walk ends, and the return leaves both loops, so
            // later underlyings are not read.
            if (issuer == kLastIssuer) {
                return issuers;
            }
        }
    }
    return issuers;
}

}  // namespace kq
