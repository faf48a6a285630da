// FNV-1a, 64 bits, over a fixed serialisation: whole numbers little-endian in their own width,
// floats by their bit pattern, so the same game gives the same hash on every machine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "math/Math.h"

class Fnv1a {
  public:
    static constexpr uint64_t Offset = 0xcbf29ce484222325ull;
    static constexpr uint64_t Prime = 0x100000001b3ull;

    void Byte(uint8_t b) {
        hash_ ^= b;
        hash_ *= Prime;
    }
    void Bool(bool b) { Byte(b ? 1 : 0); }
    void U16(uint16_t v) {
        Byte(static_cast<uint8_t>(v));
        Byte(static_cast<uint8_t>(v >> 8));
    }
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    void U32(uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            Byte(static_cast<uint8_t>(v >> shift));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void U64(uint64_t v) {
        for (int shift = 0; shift < 64; shift += 8)
            Byte(static_cast<uint8_t>(v >> shift));
    }
    void F32(float f) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        U32(bits);
    }
    void F64(double d) {
        uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        U64(bits);
    }
    // Length first, so that neighbouring texts cannot trade characters unseen.
    void Text(const std::string& s) {
        U32(static_cast<uint32_t>(s.size()));
        for (char c : s)
            Byte(static_cast<uint8_t>(c));
    }
    void Vector(const Vector3& v) {
        F32(v.x);
        F32(v.y);
        F32(v.z);
    }
    template <size_t N>
    void Bools(const std::array<bool, N>& a) {
        for (bool b : a)
            Bool(b);
    }
    template <size_t N>
    void Bytes(const std::array<uint8_t, N>& a) {
        for (uint8_t b : a)
            Byte(b);
    }
    template <size_t N>
    void Floats(const std::array<float, N>& a) {
        for (float f : a)
            F32(f);
    }

    uint64_t Value() const { return hash_; }

  private:
    uint64_t hash_ = Offset;
};
