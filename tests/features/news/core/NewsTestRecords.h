#pragma once

#include "marketdata/messages/quote/KQMSG.h"

#include <memory>
#include <string>

namespace kq::test {

// A headline record with the head fields the rules read, laid out as the wire's 15-byte head.
inline std::shared_ptr<KQMSG> headline(int32_t id, std::string text = "headline", int32_t date = 20261220,
                                       uint16_t msgType = KQMSG::kMarquee, int16_t time = 930) {
    KQMSG::Head head{};
    auto put = [&head](size_t at, uint64_t value, size_t width) {
        for (size_t i = 0; i < width; ++i)
            head[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    put(1, static_cast<uint32_t>(id), 4);
    put(5, static_cast<uint32_t>(date), 4);
    put(9, static_cast<uint16_t>(time), 2);
    put(13, msgType, 2);
    auto record = KQMSG::objectWithCMsg(head);
    record->setMsgFrom(std::string("source"));
    record->setMsgHeadLine(std::move(text));
    return record;
}

}  // namespace kq::test
