#include "localmarket/IndexContributionDesk.h"

#include "localmarket/MarketBreadth.h"
#include "localmarket/Wire.h"
#include "peers/FrameBuilder.h"

namespace kq::localmarket {

using peers::FrameBuilder;

std::vector<Bytes> IndexContributionDesk::answer(const SecurityUniverse& universe,
                                                 const MarketSimulation& simulation, ByteView frame) {
    // 17 bytes: the index code (11).
    const std::string index = Wire::textAt(frame, 6, 11);
    const char* block = index == "EHSI" ? "HSI" : index == "EHSCEI" ? "HSCEI" : nullptr;
    std::vector<std::pair<std::string, float>> members;
    if (const auto* found = block ? universe.findBlock(MarketBreadth::kIndices, block) : nullptr) {
        for (const auto& code : found->codes) {
            const auto* security = universe.find(code);
            if (!security) continue;
            const auto quote = simulation.quote(static_cast<size_t>(security - universe.securities().data()));
            const float change = quote.last > 0 ? quote.last - quote.previousClose : 0;
            // The member's move scaled to the index's points, shared out over the members.
            members.emplace_back(code, change * 10.0f / static_cast<float>(found->codes.size()) * 5.0f);
        }
    }
    // char[11] index code, int16 count, then 19-byte records: char[11] code, float contribution, float
    // change.
    FrameBuilder reply(kTypeReply);
    reply.fixedText(index, 11).i16(static_cast<int16_t>(members.size()));
    for (const auto& [code, points] : members)
        reply.fixedText(code, 11).f32(points).f32(points / 10);
    return {reply.build()};
}

}  // namespace kq::localmarket
