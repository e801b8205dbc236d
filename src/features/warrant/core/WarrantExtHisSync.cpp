/*
 * Answers from the local file when its newest record is recent enough, and otherwise starts a
 * background transfer and reports later through the completion. The set of codes in transfer is
 * touched on the main queue only; the blocking task works on copies. The expected day depends on
 * m_lastDate, which syncFile reads but does not advance, so the caller has to set it after reading
 * records.
 */
#include "features/warrant/core/WarrantExtHisSync.h"

#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "marketdata/port/MarketDataPort.h"
#include "platform/DispatchQueue.h"

namespace kq {

std::shared_ptr<WarrantExtHisSync> WarrantExtHisSync::create(std::shared_ptr<MarketDataPort> port) {
    return std::make_shared<WarrantExtHisSync>(std::move(port));
}

WarrantExtHisSync::WarrantExtHisSync(std::shared_ptr<MarketDataPort> port)
    : m_port(requirePort(std::move(port), "WarrantExtHisSync")) {}

WarrantExtHisSync::Records WarrantExtHisSync::syncFile(const std::string& code, Completion completion) {
    const auto folder = FileManager::getFilePathWithFileName(kDataFileWarrantExtHis);
    const auto path = folder ? WarrantExtHisFile::localPathOf(*folder, code) : std::nullopt;
    const auto serverName = WarrantExtHisFile::serverFileNameOf(code);
    if (!path || !serverName) {
        return std::nullopt;
    }
    Records records = WarrantExtHisFile::read(*path);
    if (records) {
        if (WarrantExtHisFile::isSameDay(
                records, WarrantExtHisFile::expectedDate(m_port->marketDate(code), m_lastDate))) {
            return records;
        }
    }
    // A code already in transfer starts no second one, and this call's completion is dropped.
    if (!m_fetching.insert(code).second) {
        return std::nullopt;
    }
    // The transfer blocks until its answer or its time-out; it writes the file where the read looks.
    DispatchQueue::blocking()->async([weak = weak_from_this(), port = m_port, name = *serverName,
                                      local = *path, code, completion = std::move(completion)] {
        // No result is taken from the transfer: the completion gets whatever the file holds
        // afterwards, which may be the old records or nothing.
        port->fetchFile(name, kTransferTimeOut);
        DispatchQueue::main()->async([weak, local, code, completion] {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            // Erased before the completion runs, so the completion may call syncFile for the same
            // code again.
            self->m_fetching.erase(code);
            if (completion) {
                completion(WarrantExtHisFile::read(local));
            }
        });
    });
    return std::nullopt;
}

}  // namespace kq
