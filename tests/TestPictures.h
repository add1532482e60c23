/*
 * Supplies tiny pictures as bytes in memory, a fixed PNG with its expected pixels and a BMP built
 * from given colours, so tests need no image files.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ff {

// A 2x2 RGBA PNG: red, green on the top row; blue, white at alpha 128 below.
inline constexpr std::string_view
    TinyPng("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02"
            "\x08\x06\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x13\x49\x44\x41\x54\x78\xda\x63\xf8\xcf\xc0\xf0"
            "\x1f\x0c\x81\x34\x08\x34\x00\x00\x49\x49\x09\x78\x9c\x51\x17\x92\x00\x00\x00\x00\x49\x45\x4e\x44"
            "\xae\x42\x60\x82",
            76);
// Written as 0xRRGGBBAA, top row first; the last value ends in 0x80, which is alpha 128.
inline const std::vector<uint32_t> TinyPngPixels = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFF80};

// An uncompressed 24-bit BMP, one row, pixels given as 0xRRGGBB.
inline std::string OneRowBmp(const std::vector<uint32_t>& rgb) {
    // Appends the lowest byte first, as BMP headers require: 54 in four bytes becomes 36 00 00 00
    // in hex.
    auto le = [](std::string& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += char((v >> (8 * i)) & 0xFF);
    };
    // BMP rows are padded to a multiple of four bytes: three pixels take 9, and (9 + 3) / 4 * 4 =
    // 12.
    const uint32_t rowBytes = (uint32_t(rgb.size()) * 3 + 3) / 4 * 4;
    std::string out = "BM";
    // The pixels start after a 14-byte file header and a 40-byte info header, 54 bytes in all.
    le(out, 54 + rowBytes, 4);
    le(out, 0, 4);
    le(out, 54, 4);
    le(out, 40, 4);
    le(out, uint32_t(rgb.size()), 4);
    le(out, 1, 4);
    le(out, 1, 2);
    le(out, 24, 2);
    le(out, 0, 4);
    le(out, rowBytes, 4);
    le(out, 2835, 4);
    le(out, 2835, 4);
    le(out, 0, 4);
    le(out, 0, 4);
    std::string row;
    for (uint32_t p : rgb) {
        // A 24-bit BMP stores blue, then green, then red.
        row += char(p & 0xFF);
        row += char((p >> 8) & 0xFF);
        row += char((p >> 16) & 0xFF);
    }
    row.resize(rowBytes, '\0');
    return out + row;
}

} // namespace ff
