#pragma once

#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/MarketSimulation.h"
#include "localmarket/SecurityUniverse.h"
#include "platform/Bytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kq::localmarket {

// The warrant page's market: calls and puts of a few issuers, and bull and bear contracts (some near their
// call price, one past it), on the Hang Seng index and on 00388. They join the universe, so they are quoted
// and listed like any security; their terms go into the group file, with one link per underlying, and every
// contract has its entry in the CBBC extension file. The warrant search (18007) is answered (18008) with the
// warrants of the asked underlying whose figures, computed here from the live prices, pass its conditions; a
// CBBC search with its bulls or bears by kind, issuer and expiry. On 00700 the search weighs the contracts
// the group file links to it (RelatedWarrants), so that it finds what the related-warrants list shows.
class WarrantDesk {
public:
    static constexpr int16_t kTypeRequest = 18007;
    static constexpr int16_t kTypeReply = 18008;
    // The request: head, underlying (9), issuer in GB18030 (5), the 93-byte condition record.
    static constexpr size_t kCodeOffset = 6;
    static constexpr size_t kCodeWidth = 9;
    static constexpr size_t kIssueOffset = 15;
    static constexpr size_t kIssueWidth = 5;
    static constexpr size_t kConditionsOffset = 20;
    static constexpr size_t kRequestSize = 113;
    static constexpr size_t kReplyCodeWidth = 9;

    static void addTo(SecurityUniverse& universe);
    static std::optional<KeyFigureSecurities::Terms> termsOf(const std::string& code);
    // The bare codes of the group file's link of `underlying` (a bare code); empty for other codes.
    static std::vector<std::string> linkOf(const std::string& underlying);
    // The extension file's lines of this desk's contracts.
    static std::string extensionFile();
    // The codes of every contract of the desk (market-prefixed).
    static std::vector<std::string> contractCodes();
    // The codes of the warrants on `underlying` (market-prefixed), in link order.
    static std::vector<std::string> warrantsOf(const std::string& underlying);

    static std::vector<Bytes> answer(const SecurityUniverse& universe, const MarketSimulation& simulation,
                                     ByteView frame);
};

}  // namespace kq::localmarket
