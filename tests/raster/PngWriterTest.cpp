// The PNG writer's own deflate and checksums, read back through zlib, and its files read by
// ImageMagick.
#include "raster/PngWriter.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "PngFile.h"
#include "TestFiles.h"
#include "app/ProgramRun.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The buffer has one byte more than expected, so zlib gets a real address even when size is 0, and
// a stream that inflates to one byte too many comes back longer and fails the comparison. Any zlib
// error gives an empty vector.
std::vector<uint8_t> Inflate(const std::vector<uint8_t>& stream, size_t size) {
    std::vector<uint8_t> out(size + 1);
    uLongf length = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &length, stream.data(), static_cast<uLong>(stream.size())) != Z_OK)
        return {};
    out.resize(length);
    return out;
}

TEST(PngWriter, ChecksumsAreTheFormatsOwn) {
    const std::vector<uint8_t> digits = Bytes("123456789");
    EXPECT_EQ(Crc32(digits.data(), digits.size()), 0xCBF43926u);
    // The third argument carries a checksum on: "1234" and then "56789" must give the same value
    // as the whole string.
    EXPECT_EQ(Crc32(digits.data() + 4, 5, Crc32(digits.data(), 4)), 0xCBF43926u);
    EXPECT_EQ(Crc32(nullptr, 0), 0u);
    const std::vector<uint8_t> word = Bytes("Wikipedia");
    EXPECT_EQ(Adler32(word.data(), word.size()), 0x11E60398u);
    // Adler-32 starts from 1, so no data gives 1, where the CRC gives 0.
    EXPECT_EQ(Adler32(nullptr, 0), 1u);
    // Sums past the modulus wrap the way zlib's do.
    const std::vector<uint8_t> ones(100000, 0xFF);
    EXPECT_EQ(Adler32(ones.data(), ones.size()), adler32(1, ones.data(), ones.size()));
}

TEST(PngWriter, DeflatedDataInflatesToItself) {
    std::vector<std::vector<uint8_t>> cases = {{}, {42}, Bytes("abcabcabcabcabcabd")};
    cases.push_back(std::vector<uint8_t>(100000, 7));  // runs far longer than one repeat
    std::vector<uint8_t> noise(70000);
    uint32_t x = 12345;
    for (uint8_t& b : noise) {
        // The unsigned product wraps, so the noise is the same on each run. The top byte is taken
        // because the low bits of such a generator repeat after short periods.
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>(x >> 24);
    }
    cases.push_back(noise);
    // A stretch seen again at the very edge of the window, and just beyond it.
    for (const size_t gap : {size_t{32768}, size_t{32769}}) {
        std::vector<uint8_t> far(noise.begin(), noise.begin() + 300);
        // Padding to exactly gap bytes makes the second copy start gap bytes after the first.
        // Deflate can refer back 32768 bytes at most, so the copy at 32769 must not be coded as a
        // repeat of the first.
        far.resize(gap, 0);
        far.insert(far.end(), noise.begin(), noise.begin() + 300);
        cases.push_back(far);
    }
    for (const std::vector<uint8_t>& data : cases) {
        const std::vector<uint8_t> stream = Deflate(data);
        EXPECT_EQ(Inflate(stream, data.size()), data) << data.size() << " bytes";
    }
    // Index 3 is the run of 100000 sevens, so the order of the cases matters. A repeat covers at
    // most 258 bytes, which makes about 388 of them.
    EXPECT_LT(Deflate(cases[3]).size(), 1000u);
}

TEST(PngWriter, AFrameOfFlatColoursIsSmallAndImageMagickReadsIt) {
    std::vector<uint32_t> pixels(800 * 600, 0x11402A);
    for (int32_t y = 100; y < 300; ++y)
        for (int32_t x = 200; x < 500; ++x)
            pixels[y * 800 + x] = (x / 10 + y / 10) % 2 == 0 ? 0xFF0000u : 0x0000FFu;
    pixels[599 * 800 + 799] = 0x123456;
    const std::vector<uint8_t> png = EncodePng(pixels.data(), 800, 600);
    EXPECT_LT(png.size(), 40000u);

    const std::filesystem::path file = TempFile("writer.png");
    ASSERT_TRUE(WritePng(file.string(), pixels.data(), 800, 600));
    EXPECT_EQ(ReadFile(file), std::string(png.begin(), png.end()));
    PngPicture back;
    std::string error;
    ASSERT_TRUE(ReadPng(file.string(), back, error)) << error;
    // Here 25 + 10 is odd, so the pixel went in as 0x0000FF. The writer takes red in the high byte
    // and ReadPng gives blue there, so the outer bytes change places.
    EXPECT_EQ(back.At(250, 100), 0xFF0000u);  // blue, as the game's 0x00BBGGRR
    EXPECT_EQ(back.At(799, 599), 0x563412u);
    if (!Have("convert")) {
        std::filesystem::remove(file);
        GTEST_SKIP() << "ImageMagick is not installed";
    }
    int status = -1;
    const std::string seen = Output("convert " + Quoted(file.string()) +
                                        " -format '%w %h %[pixel:p{250,100}] %[pixel:p{799,599}]'"
                                        " info:",
                                    status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(seen, "800 600 srgb(0,0,255) srgb(18,52,86)");
    std::filesystem::remove(file);
    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", pixels.data(), 800, 600));
}

}  // namespace
