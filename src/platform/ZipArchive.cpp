/*
 * Reads zip archives: minizip walks the directory, while the data of an entry are read and
 * inflated here with zlib so that their real extent can be held against the stated sizes. open()
 * must come first; entries() or goToEntry() then moves minizip's cursor, and the methods named
 * after the current entry work on whatever it stands on. Reading to memory and writing to a file
 * both go through inflateCurrent(), which checks the entry, finds its data, and passes chunks from
 * an EntryStream to a callback. Failures are reported through an optional Error and a false or
 * empty result.
 */
#include "platform/ZipArchive.h"

#include "platform/Log.h"
#include "platform/TextCodec.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>

namespace kq {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDomain = "Zip";
// Bit 11 of a zip entry's general purpose flags says that the name is UTF-8.
constexpr uLong kUtf8NameFlag = 1u << 11;
constexpr uLong kEncryptedFlag = 1u << 0;
constexpr size_t kChunkSize = 64 * 1024;
// The declared size of an entry is the archive's word: trust it only this far when reserving.
constexpr uint64_t kMaxReserve = 16 * 1024 * 1024;
// Longer names than any real archive holds; minizip would cut them, so they are refused as undecodable.
constexpr size_t kMaxNameSize = 4096;

// Splits at each '/' and keeps empty parts: "a//b/" gives "a", "", "b", "", and an empty name
// gives one empty part. The views point into `name`, which must outlive them.
std::vector<std::string_view> components(std::string_view name) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= name.size()) {
        // Without a further slash find() gives npos, which min() cuts to the end of the name;
        // start then becomes size + 1 and the loop stops.
        const size_t end = std::min(name.find('/', start), name.size());
        parts.push_back(name.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The path of a (safe) entry below `folder`, without "." or empty components.
fs::path targetPath(const fs::path& folder, std::string_view name) {
    fs::path path = folder;
    for (std::string_view part : components(name)) {
        if (part.empty() || part == ".") continue;
        path /= fs::path(std::string(part));
    }
    return path;
}

// Returns false in every case, so that a caller can report and leave in one statement.
bool zipFail(Error* error, long long code, std::string text) {
    setError(error, kDomain, code, std::move(text));
    return false;
}

// The data of one entry as they lie in the archive file, inflated (or copied, when stored) chunk by chunk,
// never with more room than one byte past the stated size: that byte is the proof of a lie.
class EntryStream {
public:
    // `file` must already stand at the first data byte and outlive the stream, which keeps only a
    // reference to it.
    EntryStream(std::ifstream& file, uint64_t packed, uint64_t stated, bool deflated)
        : m_file(file),
          m_packed(packed),
          m_stated(stated),
          m_deflated(deflated),
          m_input(kChunkSize),
          m_output(kChunkSize) {
        // Negative window bits select a raw deflate stream without the zlib header and trailer,
        // which is how zip stores it.
        m_ready = !deflated || inflateInit2(&m_stream, -MAX_WBITS) == Z_OK;
        // A stored entry of no bytes is over before it begins. A deflated one is not, since even
        // empty content has a deflate stream to read.
        m_ended = !deflated && packed == 0;
    }
    ~EntryStream() {
        // inflateEnd() is due only when inflateInit2() succeeded; a stored entry never started
        // zlib.
        if (m_deflated && m_ready) inflateEnd(&m_stream);
    }
    // A copy would share zlib's inner state, and both destructors would free it.
    EntryStream(const EntryStream&) = delete;
    EntryStream& operator=(const EntryStream&) = delete;

    bool ready() const { return m_ready; }
    bool ended() const { return m_ended; }
    uint64_t produced() const { return m_produced; }

    // The next bytes (maybe none); false, and why, for data cut short or damaged.
    bool next(ByteView* chunk, std::string* why) {
        if (!refill(why)) return false;
        // For a stated size of 100000 the first call has room for 65536 bytes and the second for
        // 34465, one more than is due. The caller must stop once produced() passes the stated
        // size, because the room would then be 0.
        const auto room = static_cast<uInt>(std::min<uint64_t>(m_output.size(), m_stated - m_produced + 1));
        size_t made = 0;
        if (m_deflated) {
            if (!inflateInto(room, &made, why)) return false;
        } else {
            made = copyInto(room);
        }
        m_produced += made;
        // The zip checksum covers the inflated bytes, so it runs over the output and not over the
        // compressed input.
        m_crc = crc32(m_crc, m_output.data(), static_cast<uInt>(made));
        *chunk = ByteView(m_output.data(), made);
        return true;
    }

    // Once ended: why the data are not those the entry's header describes, or nothing.
    std::optional<std::string> whyNotAsStated(uint32_t statedCrc) const {
        // Finds entries that came out short; inflateCurrent() has already turned away those that
        // ran past the stated size.
        if (m_produced != m_stated) {
            return "inflates to " + std::to_string(m_produced) + " of its stated " +
                   std::to_string(m_stated) + " bytes";
        }
        // Two kinds of leftover count: bytes never read from the file, and bytes read but not
        // used. If 500 compressed bytes are stated and the stream ends after 480, avail_in is
        // still 20.
        if (m_consumed != m_packed || m_stream.avail_in != 0) {
            return "has its stream end before its stated " + std::to_string(m_packed) + " compressed bytes";
        }
        if (static_cast<uint32_t>(m_crc) != statedCrc) return std::string("fails its CRC check");
        return std::nullopt;
    }

private:
    bool refill(std::string* why) {
        // Having read all the input is no error here: zlib may still hold output that did not fit
        // into the previous chunk.
        if (m_stream.avail_in != 0 || m_consumed >= m_packed) return true;
        const auto ask =
            static_cast<std::streamsize>(std::min<uint64_t>(m_input.size(), m_packed - m_consumed));
        m_file.read(reinterpret_cast<char*>(m_input.data()), ask);
        // The archive file itself ends too early; the read was already limited to what the entry
        // states.
        if (m_file.gcount() != ask) {
            *why = "ends before its stated " + std::to_string(m_packed) + " bytes";
            return false;
        }
        m_consumed += static_cast<uint64_t>(ask);
        m_stream.next_in = m_input.data();
        m_stream.avail_in = static_cast<uInt>(ask);
        return true;
    }

    bool inflateInto(uInt room, size_t* made, std::string* why) {
        m_stream.next_out = m_output.data();
        m_stream.avail_out = room;
        const int status = inflate(&m_stream, Z_NO_FLUSH);
        // A cut stream can first give its last bytes with Z_OK. Only a later call, with no input
        // left and no progress possible, gives Z_BUF_ERROR, and this is where the missing end
        // shows.
        if (status == Z_BUF_ERROR && m_stream.avail_in == 0 && m_consumed == m_packed) {
            *why = "ends inside its deflate stream";
            return false;
        }
        // Other cases of Z_BUF_ERROR only mean that this call made no progress, so they pass with
        // an empty chunk and the next refill goes on.
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            *why = "has damaged data";
            return false;
        }
        *made = room - m_stream.avail_out;
        m_ended = status == Z_STREAM_END;
        return true;
    }

    // Copies a stored entry under the same room limit as a deflated one. With 10 packed bytes and
    // 4 stated, room is 5, so 5 bytes come out and the caller sees that the entry is too long.
    size_t copyInto(uInt room) {
        const size_t made = std::min<size_t>(room, m_stream.avail_in);
        std::copy_n(m_stream.next_in, made, m_output.data());
        m_stream.next_in += made;
        m_stream.avail_in -= static_cast<uInt>(made);
        // Stored data have no end mark, so the end is reached when all packed bytes are read and
        // the input buffer is used up.
        m_ended = m_consumed == m_packed && m_stream.avail_in == 0;
        return made;
    }

    std::ifstream& m_file;
    const uint64_t m_packed;  // compressed bytes the entry states
    const uint64_t m_stated;  // bytes it states it inflates to
    const bool m_deflated;
    std::vector<uint8_t> m_input;
    std::vector<uint8_t> m_output;
    // A stored entry passes through it unchanged: only its input fields are used.
    z_stream m_stream{};
    bool m_ready = false;
    bool m_ended = false;
    uint64_t m_consumed = 0;  // compressed bytes read from the file
    uint64_t m_produced = 0;  // bytes it inflated to, at most one past the stated size
    // With a null buffer crc32() returns the initial value that a running checksum starts from.
    uLong m_crc = crc32(0, nullptr, 0);
};

}  // namespace

ZipArchive::ZipArchive() = default;

ZipArchive::~ZipArchive() {
    close();
}

// The handle is taken out of `other`, so its destructor finds null and does not close the archive
// now owned here.
ZipArchive::ZipArchive(ZipArchive&& other) noexcept
    : m_zip(std::exchange(other.m_zip, nullptr)),
      m_path(std::move(other.m_path)),
      m_inflatedBytes(std::exchange(other.m_inflatedBytes, 0)) {}

ZipArchive& ZipArchive::operator=(ZipArchive&& other) noexcept {
    if (this != &other) {
        // The handle held so far is closed before it is overwritten, or it would leak. The
        // self-assignment test above keeps this from closing the very handle to be kept.
        close();
        m_zip = std::exchange(other.m_zip, nullptr);
        m_path = std::move(other.m_path);
        m_inflatedBytes = std::exchange(other.m_inflatedBytes, 0);
    }
    return *this;
}

bool ZipArchive::open(const std::string& path, Error* error) {
    // The previous archive is closed first, so a failed open() leaves the object closed and not on
    // the old archive.
    close();
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return zipFail(error, UNZ_ERRNO, "no archive at " + path);
    m_zip = unzOpen64(path.c_str());
    if (!m_zip) return zipFail(error, UNZ_BADZIPFILE, "not a readable zip archive: " + path);
    // Kept for more than messages: inflateCurrent() opens the archive a second time by this path,
    // so the file must stay in place while entries are being read.
    m_path = path;
    m_inflatedBytes = 0;
    return true;
}

void ZipArchive::close() {
    if (m_zip) {
        unzClose(m_zip);
        m_zip = nullptr;
    }
    m_path.clear();
}

// Tells whether a name stays below the folder it is unpacked into. "a/../b" is refused although it
// would stay inside, "a..b" passes because only a whole part of ".." counts, and "./" is refused
// because it names nothing.
bool ZipArchive::isSafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
    // "C:x" would be relative to a drive on Windows tools; it is never a name we expect.
    const bool driveLetter = (name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z');
    if (name.size() >= 2 && driveLetter && name[1] == ':') return false;
    bool anyPart = false;
    for (std::string_view part : components(name)) {
        if (part == "..") return false;
        if (!part.empty() && part != ".") anyPart = true;
    }
    // A name made only of "." and empty parts would resolve to the target folder itself.
    return anyPart;
}

// Fills `entry` from the directory record under minizip's cursor, which must stand on an entry. It
// does not move the cursor.
bool ZipArchive::currentEntry(Entry* entry, Error* error) {
    unz_file_info64 info{};
    std::string name(kMaxNameSize, '\0');
    const int rc = unzGetCurrentFileInfo64(m_zip, &info, name.data(), static_cast<uLong>(name.size()),
                                           nullptr, 0, nullptr, 0);
    if (rc != UNZ_OK) return zipFail(error, rc, "cannot read an entry of " + m_path);
    // size_filename is the full length of the name, which may exceed the buffer; the smaller of
    // the two drops the zero padding without growing the string.
    name.resize(std::min<size_t>(info.size_filename, name.size()));

    entry->rawName.assign(name.begin(), name.end());
    entry->utf8Flag = (info.flag & kUtf8NameFlag) != 0;
    entry->compressedSize = info.compressed_size;
    entry->uncompressedSize = info.uncompressed_size;
    entry->crc32 = static_cast<uint32_t>(info.crc);

    // Undecodable bytes leave the name empty rather than replaced, so a damaged name can never
    // pass for a different, valid one.
    const TextEncoding encoding = entry->utf8Flag ? TextEncoding::UTF8 : TextEncoding::GB18030;
    if (info.size_filename <= kMaxNameSize) {
        entry->name = TextCodec::decode(entry->rawName, encoding).value_or(std::string());
    }
    // Done after decoding, because in GB18030 the byte 0x5C can also be the second half of a
    // character, and replacing it in the raw bytes would corrupt the name.
    std::replace(entry->name.begin(), entry->name.end(), '\\', '/');
    // A directory is known only by its final slash. This comes after the replacement, so "a\"
    // counts as one as well.
    entry->isDirectory = !entry->name.empty() && entry->name.back() == '/';
    return true;
}

// Walks the whole directory and gives all entries or none. It leaves the cursor at the end, so
// callers must place it again before reading data.
std::optional<std::vector<ZipArchive::Entry>> ZipArchive::entries(Error* error) {
    if (!m_zip) {
        zipFail(error, UNZ_PARAMERROR, "archive is not open");
        return std::nullopt;
    }
    std::vector<Entry> list;
    int rc = unzGoToFirstFile(m_zip);
    while (rc == UNZ_OK) {
        Entry entry;
        if (!currentEntry(&entry, error)) return std::nullopt;
        unz64_file_pos position{};
        // The position lets goToEntry() jump straight back to this very entry, even when another
        // has the same name.
        if (unzGetFilePos64(m_zip, &position) == UNZ_OK) {
            entry.directoryPosition = position.pos_in_zip_directory;
            entry.number = position.num_of_file;
        }
        list.push_back(std::move(entry));
        rc = unzGoToNextFile(m_zip);
    }
    // The loop also stops on errors; only the end-of-list code means that the directory was read
    // completely.
    if (rc != UNZ_END_OF_LIST_OF_FILE) {
        zipFail(error, rc, "damaged directory in " + m_path);
        return std::nullopt;
    }
    return list;
}

// Feeds the current entry to `take` chunk by chunk. The checksum and the sizes are known only at
// the end, so a caller must throw away what it has taken when this returns false.
bool ZipArchive::inflateCurrent(uint64_t maxSize, const std::function<bool(ByteView chunk)>& take,
                                Error* error) {
    Entry entry;
    int method = 0;
    uint64_t dataStart = 0;
    // The order matters: the size limit and the encryption flag are checked before the entry's
    // data are touched.
    if (!currentEntry(&entry, error) || !mayInflate(entry, maxSize, error) ||
        !locateData(entry, &method, &dataStart, error)) {
        return false;
    }
    // A separate stream on the same file, so reading here does not disturb minizip's own file
    // position.
    std::ifstream file(m_path, std::ios::binary);
    if (!file.seekg(static_cast<std::streamoff>(dataStart))) {
        return zipFail(error, UNZ_ERRNO, "cannot read the data of " + entry.name + " in " + m_path);
    }
    EntryStream stream(file, entry.compressedSize, entry.uncompressedSize, method == Z_DEFLATED);
    if (!stream.ready()) return zipFail(error, UNZ_INTERNALERROR, "cannot inflate " + entry.name);
    const auto damaged = [&](const std::string& why) {
        return zipFail(error, UNZ_CRCERROR, "entry " + entry.name + " of " + m_path + " " + why);
    };
    std::string why;
    ByteView chunk;
    while (!stream.ended()) {
        if (!stream.next(&chunk, &why)) return damaged(why);
        // Counted before the checks below, so bytes of an entry that is then refused are included.
        m_inflatedBytes += chunk.size();
        // Tested before the chunk is handed on, so `take` never receives a byte past the stated
        // size.
        if (stream.produced() > entry.uncompressedSize) {
            return zipFail(error, kEntryTooLarge,
                           "entry " + entry.name + " of " + m_path + " inflates past its stated " +
                               std::to_string(entry.uncompressedSize) + " bytes");
        }
        // A chunk may be empty when zlib took in input without giving output yet; the taker is not
        // called for it.
        if (!chunk.empty() && !take(chunk)) return false;  // the taker has said why
    }
    // The data end where the header says, or the entry is not the one its header describes.
    if (const auto notAsStated = stream.whyNotAsStated(entry.crc32)) return damaged(*notAsStated);
    return true;
}

bool ZipArchive::mayInflate(const Entry& entry, uint64_t maxSize, Error* error) {
    // The stated size is the archive's word and the bound is ours: past the bound, nothing is inflated.
    if (entry.uncompressedSize > maxSize) {
        return zipFail(error, kEntryTooLarge,
                       "entry " + entry.name + " of " + m_path + " claims " +
                           std::to_string(entry.uncompressedSize) + " bytes, more than the " +
                           std::to_string(maxSize) + " it may hold");
    }
    // The flags are asked for again because Entry keeps only the UTF-8 bit of them.
    unz_file_info64 info{};
    unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    if ((info.flag & kEncryptedFlag) != 0) {
        return zipFail(error, UNZ_BADZIPFILE, "entry " + entry.name + " of " + m_path + " is encrypted");
    }
    return true;
}

// Gives the compression method and the file offset of the first data byte. The offset cannot be
// taken from the directory alone, since the local header before the data has a variable length.
bool ZipArchive::locateData(const Entry& entry, int* method, uint64_t* dataStart, Error* error) {
    // minizip's own reading never asks past the stated size, so an entry whose stream goes on would pass cut
    // there: the entry is opened raw only to find where its data start and local header agree, and its
    // bytes are inflated here, where the end of the stream can be held against both stated sizes.
    const int rc = unzOpenCurrentFile2(m_zip, method, nullptr, 1);
    if (rc != UNZ_OK) return zipFail(error, rc, "cannot open an entry of " + m_path);
    *dataStart = unzGetCurrentFileZStreamPos64(m_zip);
    // The position belongs to the open entry, so it is asked for before closing. Closing leaves
    // the cursor on the entry.
    unzCloseCurrentFile(m_zip);
    if (*method != 0 && *method != Z_DEFLATED) {
        return zipFail(
            error, UNZ_BADZIPFILE,
            "entry " + entry.name + " of " + m_path + " has the unknown method " + std::to_string(*method));
    }
    return true;
}

std::optional<Bytes> ZipArchive::readCurrent(uint64_t maxSize, Error* error) {
    unz_file_info64 info{};
    unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    // No byte is kept past the stated size, so the buffer never grows past it; doubling would.
    const uint64_t most = std::min<uint64_t>(info.uncompressed_size, maxSize);
    Bytes data;
    // An entry that claims 1 GiB gets 16 MiB at first; more is reserved only as data really
    // arrive.
    data.reserve(static_cast<size_t>(std::min(most, kMaxReserve)));
    const bool read = inflateCurrent(
        maxSize,
        [&](ByteView chunk) {
            // Grows by doubling, but at most to the stated size: with 40 MiB stated, the capacity
            // goes from 16 to 32 to 40 MiB. The insert below then always fits, because
            // inflateCurrent() passes on no more than the stated size.
            if (data.capacity() - data.size() < chunk.size()) {
                const uint64_t wanted = std::max<uint64_t>(data.size() + chunk.size(), data.capacity() * 2);
                data.reserve(static_cast<size_t>(std::min(wanted, most)));
            }
            data.insert(data.end(), chunk.begin(), chunk.end());
            return true;
        },
        error);
    if (!read) return std::nullopt;
    return data;
}

// Writes to a side file and renames it over the target only when the whole entry has passed its
// checks. A failure therefore leaves an existing target as it was.
bool ZipArchive::writeCurrent(const std::string& target, uint64_t maxSize, Error* error) {
    // Paths are UTF-8 bytes on Linux, so a narrow path keeps the decoded name as it is.
    const fs::path finalPath(target);
    fs::path partPath = finalPath;
    // The suffix keeps the side file in the target's folder and so on the same file system, where
    // a rename replaces the target in one step.
    partPath += ".kqpart";
    std::error_code ec;
    bool read = false;
    {
        std::ofstream out(partPath, std::ios::binary | std::ios::trunc);
        if (!out) return zipFail(error, UNZ_ERRNO, "cannot write " + target);
        read = inflateCurrent(
            maxSize,
            [&](ByteView chunk) {
                if (out.write(reinterpret_cast<const char*>(chunk.data()),
                              static_cast<std::streamsize>(chunk.size()))) {
                    return true;
                }
                return zipFail(error, UNZ_ERRNO, "cannot write " + target);
            },
            error);
        // Bytes may still sit in the stream's buffer; without this flush a full disk would show
        // only in the destructor, which reports nothing.
        if (read && !out.flush()) read = zipFail(error, UNZ_ERRNO, "cannot write " + target);
    }
    if (!read) {
        fs::remove(partPath, ec);
        return false;
    }
    // The inner block has ended by now, so the stream is closed before its file is renamed.
    fs::rename(partPath, finalPath, ec);
    if (ec) {
        fs::remove(partPath, ec);
        return zipFail(error, UNZ_ERRNO, "cannot replace " + target);
    }
    return true;
}

// Works in two passes. The first checks every name and stated size, so an archive refused there
// has written nothing, not even the folder. The second unpacks and goes on past a failed entry, so
// on a false result the other entries may already be in place.
bool ZipArchive::extractAll(const std::string& folder, Error* error, uint64_t maxEntrySize) {
    const std::optional<std::vector<Entry>> list = entries(error);
    if (!list) return false;
    for (const Entry& entry : *list) {
        if (entry.name.empty()) {
            return zipFail(error, UNZ_BADZIPFILE, "entry name does not decode in " + m_path);
        }
        if (!isSafeEntryName(entry.name)) {
            KQ_LOG_WARN("refusing {}: entry {} would land outside the target folder", m_path, entry.name);
            return zipFail(error, UNZ_BADZIPFILE, "unsafe entry name " + entry.name + " in " + m_path);
        }
        if (entry.uncompressedSize > maxEntrySize) {
            KQ_LOG_WARN("refusing {}: entry {} claims {} bytes, more than the {} it may hold", m_path,
                        entry.name, entry.uncompressedSize, maxEntrySize);
            return zipFail(error, kEntryTooLarge,
                           "entry " + entry.name + " of " + m_path + " claims " +
                               std::to_string(entry.uncompressedSize) + " bytes, more than the " +
                               std::to_string(maxEntrySize) + " it may hold");
        }
    }

    const fs::path root(folder);
    std::error_code ec;
    fs::create_directories(root, ec);
    // create_directories() may report no error for a path that exists, so the folder is also
    // checked to be a directory.
    if (ec || !fs::is_directory(root, ec)) return zipFail(error, UNZ_ERRNO, "cannot create " + folder);

    Error firstError;
    bool allOk = true;
    auto noteFailure = [&](const Error& failure) {
        // Only the first failure is kept for the caller; later ones merely leave the result false.
        if (allOk) firstError = failure;
        allOk = false;
    };
    // entries() has run the cursor to the end, so it goes back to the start. From here the list
    // and the cursor advance in step, and writeCurrent() reads the entry that the loop variable
    // describes.
    int rc = unzGoToFirstFile(m_zip);
    for (const Entry& entry : *list) {
        if (rc != UNZ_OK) {
            noteFailure(Error{kDomain, rc, "damaged directory in " + m_path});
            // Without a valid cursor the remaining list items no longer match what would be read.
            break;
        }
        // For example "a/./b//c" lands at a/b/c below the root.
        const fs::path target = targetPath(root, entry.name);
        if (entry.isDirectory) {
            fs::create_directories(target, ec);
            if (ec) noteFailure(Error{kDomain, UNZ_ERRNO, "cannot create " + target.string()});
        } else {
            Error entryError;
            // An archive need not list the folders of its files, or may list them later, so the
            // parent is made for each file.
            fs::create_directories(target.parent_path(), ec);
            if (ec) {
                noteFailure(Error{kDomain, UNZ_ERRNO, "cannot create " + target.parent_path().string()});
            } else if (!writeCurrent(target.string(), maxEntrySize, &entryError)) {
                noteFailure(entryError);
            }
        }
        // Reached after directories and failed entries too; skipping it once would give each later
        // file the data of the entry before it.
        rc = unzGoToNextFile(m_zip);
    }
    if (!allOk) {
        KQ_LOG_WARN("unpacking {} failed: {}", m_path, firstError.description);
        if (error) *error = firstError;
    }
    return allOk;
}

// Searches from the start and stops at the first match, so among entries of the same name the
// first one wins. `name` is compared with the decoded form, in which backslashes have become
// slashes.
bool ZipArchive::goToEntry(std::string_view name, Error* error) {
    if (!m_zip) return zipFail(error, UNZ_PARAMERROR, "archive is not open");
    int rc = unzGoToFirstFile(m_zip);
    while (rc == UNZ_OK) {
        Entry entry;
        if (!currentEntry(&entry, error)) return false;
        // An empty name marks one that did not decode, so it never matches, not even when an empty
        // name is asked for.
        if (!entry.name.empty() && entry.name == name) return true;
        rc = unzGoToNextFile(m_zip);
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE) return zipFail(error, rc, "damaged directory in " + m_path);
    return zipFail(error, UNZ_END_OF_LIST_OF_FILE, "no entry " + std::string(name) + " in " + m_path);
}

// Jumps by the stored position without searching. `entry` must come from entries() on this same
// archive, because the position means nothing in another one.
bool ZipArchive::goToEntry(const Entry& entry, Error* error) {
    if (!m_zip) return zipFail(error, UNZ_PARAMERROR, "archive is not open");
    unz64_file_pos position{entry.directoryPosition, entry.number};
    const int rc = unzGoToFilePos64(m_zip, &position);
    if (rc != UNZ_OK) return zipFail(error, rc, "no entry " + entry.name + " in " + m_path);
    return true;
}

std::optional<Bytes> ZipArchive::extractToMemory(const Entry& entry, Error* error, uint64_t maxSize) {
    if (!goToEntry(entry, error)) return std::nullopt;
    return readCurrent(maxSize, error);
}

bool ZipArchive::extractToFile(const Entry& entry, const std::string& target, Error* error,
                               uint64_t maxSize) {
    // && keeps writeCurrent() from running on whatever entry the cursor was left on when the jump
    // fails.
    return goToEntry(entry, error) && writeCurrent(target, maxSize, error);
}

std::optional<Bytes> ZipArchive::extractToMemory(std::string_view name, Error* error, uint64_t maxSize) {
    if (!goToEntry(name, error)) return std::nullopt;
    return readCurrent(maxSize, error);
}

bool ZipArchive::extractToFile(std::string_view name, const std::string& target, Error* error,
                               uint64_t maxSize) {
    return goToEntry(name, error) && writeCurrent(target, maxSize, error);
}

bool ZipArchive::extractArchive(const std::string& archivePath, const std::string& folder, Error* error) {
    // The local archive is closed by its destructor on success and failure alike.
    ZipArchive archive;
    return archive.open(archivePath, error) && archive.extractAll(folder, error);
}

}  // namespace kq
