// Reading PNG pictures back in the tests, through zlib rather than the game's own writer, so that
// what the game writes is checked by a reader it does not share.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestFiles.h"

// Decodes a PNG from memory into one 32-bit value per pixel, failing with a message at the first
// thing wrong. ReadPng walks the chunks, checking each CRC, takes the size and channel count from
// the header and gathers the compressed data, which is inflated only once the end chunk has been
// seen. The rows are then unfiltered from top to bottom, since a filter may predict from the
// restored row above. Width and Height are set before the later checks, so a picture is meaningful
// only when ReadPng returned true.
struct PngPicture {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint32_t> Pixels;  // rows top to bottom, each pixel as the game's 0x00BBGGRR

    // Row-major, without a bounds check: in a picture 4 wide, (1, 2) is index 2 * 4 + 1 = 9. An x
    // past Width would land in a later row.
    uint32_t At(int32_t x, int32_t y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

namespace png_file {

// The caller makes sure that four bytes from `at` exist. Bytes 00 00 01 02 give 258.
inline uint32_t BigEndian(const std::string& s, size_t at) {
    // Through uint8_t first: where char is signed, a byte of 0x80 or more would otherwise widen
    // with its upper bits set.
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(s[i])); };
    return byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
}

// Picks whichever neighbour lies nearest to a + b - c, ties going to a, then b. With 10, 20 and 15
// the estimate is 15, at distances 5, 5 and 0, so c is returned.
inline uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

}  // namespace png_file

// Reads an 8-bit RGB or RGBA picture without interlacing, the kinds a screenshot is written
// in; anything else, or a damaged file, leaves `error` saying what.
inline bool ReadPng(const std::string& path, PngPicture& picture, std::string& error) {
    using png_file::BigEndian;
    // A file that cannot be opened reads as empty, and so fails the signature check.
    const std::string file = ReadFile(path);
    static const std::string Signature("\x89PNG\r\n\x1a\n", 8);
    if (file.compare(0, Signature.size(), Signature) != 0) {
        error = path + ": not a PNG file";
        return false;
    }
    std::string compressed;
    int channels = 0;
    size_t at = Signature.size();
    bool ended = false;
    // 12 bytes are the smallest chunk: length, type and CRC of 4 each, with no data.
    while (!ended && at + 12 <= file.size()) {
        const uint32_t length = BigEndian(file, at);
        const std::string type = file.substr(at + 4, 4);
        if (at + 12 + length > file.size())
            break;
        const std::string data = file.substr(at + 8, length);
        const uint32_t crc = BigEndian(file, at + 8 + length);
        // The CRC covers type and data but not the length field, hence the start at + 4 and length
        // + 4 bytes.
        const uLong computed = crc32(0, reinterpret_cast<const Bytef*>(file.data() + at + 4),
                                     static_cast<uInt>(length + 4));
        if (computed != crc) {
            error = path + ": bad CRC in chunk " + type;
            return false;
        }
        if (type == "IHDR") {
            picture.Width = static_cast<int32_t>(BigEndian(data, 0));
            picture.Height = static_cast<int32_t>(BigEndian(data, 4));
            const int depth = static_cast<uint8_t>(data[8]);
            const int colourType = static_cast<uint8_t>(data[9]);
            // 0 marks an unsupported kind here and, after the loop, that no header was met.
            channels = colourType == 2 ? 3 : (colourType == 6 ? 4 : 0);
            if (depth != 8 || channels == 0 || data[12] != 0) {
                error = path + ": not 8-bit RGB or RGBA without interlacing";
                return false;
            }
        } else if (type == "IDAT") {
            // The chunks hold pieces of one zlib stream, so they are joined before inflating.
            compressed += data;
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (!ended || channels == 0) {
        error = path + ": no header or no end";
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(picture.Width) * channels;
    // One filter byte precedes each row: a 2 by 2 RGB picture has rows of 6 bytes and 14 raw
    // bytes.
    std::vector<uint8_t> raw((rowBytes + 1) * picture.Height);
    // Room on the way in, bytes written on the way out; too little data shows only in the
    // comparison with raw.size().
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(compressed.data()),
                   static_cast<uLong>(compressed.size())) != Z_OK ||
        rawSize != raw.size()) {
        error = path + ": the picture data does not inflate to its size";
        return false;
    }
    // Undo each row's filter against the row above (none above the first).
    std::vector<uint8_t> above(rowBytes, 0);
    picture.Pixels.assign(static_cast<size_t>(picture.Width) * picture.Height, 0);
    for (int32_t y = 0; y < picture.Height; ++y) {
        uint8_t* row = raw.data() + y * (rowBytes + 1);
        const uint8_t filter = row[0];
        uint8_t* bytes = row + 1;
        for (size_t i = 0; i < rowBytes; ++i) {
            // The same channel one pixel back, already restored because the row is undone in
            // place; 0 for the first pixel.
            const int left = i >= static_cast<size_t>(channels) ? bytes[i - channels] : 0;
            const int up = above[i];
            const int upLeft = i >= static_cast<size_t>(channels) ? above[i - channels] : 0;
            int add = 0;
            switch (filter) {
                case 0:
                    add = 0;
                    break;
                case 1:
                    add = left;
                    break;
                case 2:
                    add = up;
                    break;
                case 3:
                    add = (left + up) / 2;
                    break;
                case 4:
                    add = png_file::Paeth(left, up, upLeft);
                    break;
                default:
                    error = path + ": unknown row filter";
                    return false;
            }
            // The sum wraps at 256: 250 + 10 gives 4.
            bytes[i] = static_cast<uint8_t>(bytes[i] + add);
        }
        for (int32_t x = 0; x < picture.Width; ++x) {
            // Alpha, if present, is dropped: red 255, green 128, blue 0 becomes 0x000080FF.
            const uint8_t* p = bytes + x * channels;
            picture.Pixels[static_cast<size_t>(y) * picture.Width + x] =
                p[0] | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16;
        }
        // Keep the restored row, not the filtered one, for the next row's predictions.
        above.assign(bytes, bytes + rowBytes);
    }
    return true;
}
