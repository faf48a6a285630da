// Pictures as PNG files, written with nothing but the C++ library: 8-bit RGB, compressed by a
// small deflate of our own (repeats found through a hash of the next three bytes, coded with
// the format's fixed Huffman codes), which the flat colours of a frame suit well.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// `pixels` holds `height` rows of `width` pixels 0x00RRGGBB.
std::vector<uint8_t> EncodePng(const uint32_t* pixels, int32_t width, int32_t height);
// False when the file cannot be written.
bool WritePng(const std::filesystem::path& path, const uint32_t* pixels, int32_t width,
              int32_t height);

// The checksums of the format: CRC-32 of its chunks, Adler-32 of the zlib stream.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size);
// A zlib stream of `data`.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data);
