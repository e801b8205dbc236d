// kqhostilepictures: writes the pictures a hostile server would serve into a folder, for the local market to
// serve from there ([pictures] servedFrom= of localmarket.ini) to a running terminal tried by hand:
//   scan-bomb.jpg  a progressive 1,024 × 1,024 JPEG within a logo's mebibyte, its last scan repeated to fill
//   it lying.ico      an icon whose directory says 16 × 16, holding a PNG of 4,000 × 4,000
//
//   kqhostilepictures FOLDER

#include "peers/HostilePictures.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

constexpr uint32_t kBombSide = 1024;
constexpr size_t kBombBytes = size_t{1} << 20;
constexpr uint32_t kLyingIconSide = 16;
constexpr uint32_t kLyingPictureSide = 4000;
constexpr uint32_t kLzwBombSide = 4096;
constexpr size_t kLzwBombBytes = size_t{4} << 20;

bool write(const std::filesystem::path& file, const kq::Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << "kqhostilepictures: cannot write " << file << "\n";
        return false;
    }
    std::cout << file.string() << ": " << bytes.size() << " bytes\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: kqhostilepictures FOLDER\n";
        return 2;
    }
    using kq::peers::HostilePictures;
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const kq::Bytes bomb = HostilePictures::progressiveJpeg(
        kBombSide, HostilePictures::refinementsWithin(kBombSide, kBombBytes));
    const kq::Bytes lying = HostilePictures::icoHolding(
        HostilePictures::hugeSidedPng(kLyingPictureSide, kLyingPictureSide), kLyingIconSide);
    const kq::Bytes lzwBomb = HostilePictures::lzwBombGif(kLzwBombSide, kLzwBombBytes);
    const kq::Bytes smallLzwBomb = HostilePictures::lzwBombGif(kLzwBombSide, kBombBytes);
    return write(folder / "scan-bomb.jpg", bomb) && write(folder / "lying.ico", lying) &&
                   write(folder / "lzw-bomb.gif", lzwBomb) &&
                   write(folder / "lzw-bomb-1MiB.gif", smallLzwBomb)
               ? 0
               : 1;
}
