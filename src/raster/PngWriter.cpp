/*
 * Turns a picture into the bytes of a PNG file in memory, then writes them to disk in one go.
 * EncodePng lays the pixels out as filtered RGB rows, Deflate packs them into a zlib stream, and
 * Chunk frames each part with its length and CRC. Inside Deflate a table of earlier positions
 * finds repeats, Match and Symbol turn repeats and plain bytes into codes, and BitWriter packs
 * those into bytes. BitWriter appends to the same vector as Deflate, so it must be flushed before
 * whole bytes follow its bits. Nothing is kept from one call to the next.
 */
#include "raster/PngWriter.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace {

// Entry n is what byte n contributes after eight single-bit steps, lowest bit first, which lets
// Crc32 take a whole byte per lookup. For n = 128, seven shifts bring the set bit down to 1 and
// the eighth step gives 0xEDB88320.
constexpr std::array<uint32_t, 256> CrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> Crc = CrcTable();

// The deflate format's lengths 3..258 and distances 1..32768: the first value of each code
// and its number of extra bits.
constexpr std::array<uint16_t, 29> LengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                 15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                 67, 83, 99, 115, 131, 163, 195, 227, 258};
// Length 258 has its own last code without extra bits, although 227 plus five extra bits would
// reach it too; Match searches from the top and so picks the short form.
constexpr std::array<uint8_t, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> DistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> DistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                   4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                   9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The farthest distance the tables can express: 24577 plus the largest 13-bit extra, 8191.
constexpr size_t Window = 32768;
constexpr size_t MinMatch = 3;
constexpr size_t MaxMatch = 258;
constexpr int HashBits = 15;

// Bits go out least significant first; Huffman codes most significant first.
class BitWriter {
  public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}

    // Fewer than 8 bits stay pending between calls, so the small counts used here fit easily in 64
    // bits. The value must have no bits set above count, or they would spill into whatever is
    // written next.
    void Bits(uint32_t value, int count) {
        pending_ |= static_cast<uint64_t>(value) << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(static_cast<uint8_t>(pending_));
            pending_ >>= 8;
            filled_ -= 8;
        }
    }
    // Reverses the code so that Bits, which sends the low bit first, sends its high bit first: the
    // 5-bit code 00011 is passed on as 11000.
    void Code(uint32_t code, int length) {
        uint32_t reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((code >> i) & 1) << (length - 1 - i);
        Bits(reversed, length);
    }
    // Pads the last partial byte with zero bits; adds nothing when the output already ends on a
    // byte boundary.
    void Flush() {
        if (filled_ > 0)
            out_.push_back(static_cast<uint8_t>(pending_));
        pending_ = 0;
        filled_ = 0;
    }

  private:
    std::vector<uint8_t>& out_;
    uint64_t pending_ = 0;
    int filled_ = 0;
};

// A literal byte, a length symbol or the end of the block, in the fixed code.
void Symbol(BitWriter& bits, uint32_t symbol) {
    if (symbol < 144)
        bits.Code(0x30 + symbol, 8);
    else if (symbol < 256)
        bits.Code(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        bits.Code(symbol - 256, 7);
    else
        bits.Code(0xC0 + symbol - 280, 8);
}

// Needs a length of 3..258 and a distance of 1..32768, or a search would run off its table. Length
// 14 finds base 13 at index 9: symbol 266 and one extra bit, 1. Distance 100 finds base 97 at
// index 13: code 13 and five extra bits holding 3.
void Match(BitWriter& bits, size_t length, size_t distance) {
    size_t l = LengthBase.size() - 1;
    while (LengthBase[l] > length)
        --l;
    Symbol(bits, static_cast<uint32_t>(257 + l));
    bits.Bits(static_cast<uint32_t>(length - LengthBase[l]), LengthExtra[l]);
    size_t d = DistanceBase.size() - 1;
    while (DistanceBase[d] > distance)
        --d;
    bits.Code(static_cast<uint32_t>(d), 5);
    bits.Bits(static_cast<uint32_t>(distance - DistanceBase[d]), DistanceExtra[d]);
}

// Reads three bytes, so callers check that they exist. Keeping the top 15 bits of the product
// makes every result a valid index into the table of positions.
uint32_t Hash(const uint8_t* p) {
    const uint32_t v = p[0] | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16;
    return (v * 2654435761u) >> (32 - HashBits);
}

void BigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// The length counts the data alone, while the CRC covers the type and the data, hence the start
// taken after the length is written. The type must have at least four characters.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    BigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    BigEndian(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    // Inverting on entry and on exit lets a result be passed back in as crc to continue over the
    // next piece of data.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = Crc[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(const uint8_t* data, size_t size) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < size; ++i) {
        // Reducing at every byte keeps both sums below 65521, so neither overflows. Empty input
        // gives 1.
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// Greedy: each position is compared with one earlier candidate only, and any repeat of three bytes
// or more is taken at once. For five equal bytes, the first goes out as a literal and the other
// four as a repeat of length 4 at distance 1; source and copy may overlap.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out = {0x78, 0x01};  // deflate with a 32 KiB window, no dictionary
    BitWriter bits(out);
    bits.Bits(1, 1);  // the last block
    bits.Bits(1, 2);  // and coded with the fixed codes
    // The latest position at which each hash of three bytes was seen, plus one; 0 for none.
    std::vector<size_t> latest(size_t{1} << HashBits, 0);
    const size_t n = data.size();
    size_t i = 0;
    while (i < n) {
        size_t length = 0, distance = 0;
        if (i + MinMatch <= n) {
            const uint32_t h = Hash(&data[i]);
            // Read before the entry is overwritten, or the position would find itself at distance
            // 0.
            const size_t seen = latest[h];
            latest[h] = i + 1;
            if (seen != 0 && i - (seen - 1) <= Window) {
                const size_t from = seen - 1;
                const size_t most = std::min(MaxMatch, n - i);
                // Compared from the first byte, since different triples can share a hash; a false
                // candidate ends up shorter than MinMatch and becomes a literal.
                while (length < most && data[from + length] == data[i + length])
                    ++length;
                distance = i - from;
            }
        }
        if (length < MinMatch) {
            Symbol(bits, data[i]);
            ++i;
            continue;
        }
        Match(bits, length, distance);
        // The positions inside the repeat are remembered too, for the repeats that follow.
        for (size_t k = i + 1; k < i + length && k + MinMatch <= n; ++k)
            latest[Hash(&data[k])] = k + 1;
        i += length;
    }
    // Written for empty data too, as the block needs its end mark.
    Symbol(bits, 256);
    bits.Flush();
    // The checksum is taken over the uncompressed bytes.
    BigEndian(out, Adler32(data.data(), data.size()));
    return out;
}

std::vector<uint8_t> EncodePng(const uint32_t* pixels, int32_t width, int32_t height) {
    // Every row starts with its filter, none.
    std::vector<uint8_t> rows;
    // Widened before multiplying, so large pictures do not overflow 32 bits; 800 by 600 takes 600
    // * 2401 = 1440600 bytes.
    rows.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
    for (int32_t y = 0; y < height; ++y) {
        rows.push_back(0);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
            // Red, green, blue; the top byte of the pixel is dropped.
            rows.push_back(static_cast<uint8_t>(p >> 16));
            rows.push_back(static_cast<uint8_t>(p >> 8));
            rows.push_back(static_cast<uint8_t>(p));
        }
    }
    std::vector<uint8_t> header;
    BigEndian(header, static_cast<uint32_t>(width));
    BigEndian(header, static_cast<uint32_t>(height));
    // 8 bits a channel, RGB, deflate, adaptive filters, no interlacing.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", Deflate(rows));
    Chunk(png, "IEND", {});
    return png;
}

bool WritePng(const std::filesystem::path& path, const uint32_t* pixels, int32_t width,
              int32_t height) {
    const std::vector<uint8_t> png = EncodePng(pixels, width, height);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closed before the state is read, so that an error while the last buffered bytes go out also
    // gives false. A failed open shows up here as well.
    file.close();
    return !file.fail();
}
