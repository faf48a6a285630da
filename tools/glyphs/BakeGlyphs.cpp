// Bakes the view's glyphs from the DejaVu Sans font files into src/raster/glyphs/: one source
// file a style, with every byte of the Windows ANSI code page at each size of BakedPointSizes.
//
//   quarkfront-bake-glyphs FONT_FOLDER OUT_FOLDER
//
// Glyphs are hinted for a one-bit picture (FreeType's monochrome target, with the font's own
// instructions) and rendered without antialiasing; advances and line metrics are the hinted
// ones, in whole pixels.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "raster/Glyphs.h"

namespace {

// Name is pasted as it stands into the generated code and the output path, so it must be a valid
// C++ identifier; Title only ever reaches a comment.
struct Style {
    const char* File;  // in the font folder
    const char* Name;  // the style's BakedStyle, and the name of its source file
    const char* Title;
};

constexpr Style Styles[] = {
    {"DejaVuSans.ttf", "DejaVuSans", "DejaVu Sans"},
    {"DejaVuSans-Bold.ttf", "DejaVuSansBold", "DejaVu Sans Bold"},
    {"DejaVuSans-Oblique.ttf", "DejaVuSansOblique", "DejaVu Sans Oblique"},
    {"DejaVuSans-BoldOblique.ttf", "DejaVuSansBoldOblique", "DejaVu Sans Bold Oblique"},
};

// The Unicode characters of the code page's bytes 0x80..0x9F; 0 where it has none.
constexpr std::array<uint16_t, 32> AnsiHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Outside 0x80..0x9F the code page agrees with Unicode, so 0xE9 stays 0xE9, while 0x80 becomes
// 0x20AC. A result of 0 means no character, and byte 0 falls under that too.
uint32_t AnsiCharacter(int byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return AnsiHigh[byte - 0x80];
    return static_cast<uint32_t>(byte);
}

constexpr int32_t LoadFlags =
    FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH;

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// A label for the comments in the generated tables. Space, backslash and bytes from 0x7F up are
// given by code, as in "0x5C U+005C", and a byte without a character by its number alone.
std::string ByteName(int byte) {
    char text[24];
    if (byte > 0x20 && byte < 0x7F && byte != '\\')
        std::snprintf(text, sizeof text, "0x%02X '%c'", byte, byte);
    else if (AnsiCharacter(byte) != 0)
        std::snprintf(text, sizeof text, "0x%02X U+%04X", byte, AnsiCharacter(byte));
    else
        std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// One size's output, already formatted as source lines. A line of Rows may hold several words, so
// its line count is not the row count that FirstRow is measured in.
struct Baked {
    std::vector<std::string> Glyphs;  // 256 table rows
    std::vector<std::string> Rows;    // the bitmap rows' lines
    int32_t Ascent = 0;
    int32_t Descent = 0;
};

// Returns false so that a caller can report and give up in one statement.
bool Fail(const std::string& what) {
    std::fprintf(stderr, "quarkfront-bake-glyphs: %s\n", what.c_str());
    return false;
}

bool BakeSize(FT_Face face, const std::string& file, uint8_t points, Baked& baked) {
    // Points at 96 dots per inch, in 26.6 fixed point.
    const double pixels = points * 96.0 / 72.0;
    // Rounded to the nearest 64th: 9 points are 12 pixels, or 768. The zero resolutions below make
    // FreeType assume 72 dots per inch, where a point is a pixel, so the scaling to 96 is done
    // only once.
    const auto size = static_cast<FT_F26Dot6>(pixels * 64 + 0.5);
    if (FT_Set_Char_Size(face, size, size, 0, 0) != 0)
        return Fail(file + ": cannot set the size " + std::to_string(points));
    const FT_Size_Metrics& metrics = face->size->metrics;
    // These metrics belong to the size just set. FreeType's descender is negative below the
    // baseline, so its sign is turned: -192 gives a Descent of 3.
    baked.Ascent = static_cast<int32_t>(metrics.ascender / 64);
    baked.Descent = static_cast<int32_t>(-metrics.descender / 64);
    uint32_t firstRow = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const uint32_t code = AnsiCharacter(byte);
        // Index 0 is the font's missing-glyph box, which must not be baked as if it were the
        // character.
        const FT_UInt index = code == 0 ? 0 : FT_Get_Char_Index(face, code);
        if (index == 0) {  // left out: the code page or the font has no such character
            // The empty entry keeps the table in step, so that a byte is its own index.
            baked.Glyphs.push_back("{},  // " + ByteName(byte));
            continue;
        }
        if (FT_Load_Glyph(face, index, LoadFlags) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0)
            return Fail(file + ": cannot render " + ByteName(byte));
        // The face has a single slot, overwritten by the next load, so everything needed from it
        // is taken within this turn of the loop.
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        // A row is packed into one 32-bit word, which sets the width limit. The advance is in
        // 64ths of a pixel: 448 is 7 whole pixels.
        if (bitmap.width > 32 || glyph->advance.x % 64 != 0 || glyph->advance.x / 64 > 255)
            return Fail(file + ": " + ByteName(byte) + " at " + std::to_string(points) +
                        " points is wider than 32 pixels or not hinted to whole pixels");
        // The bitmap cut down to its inked pixels, so that blank rows and columns cost nothing.
        std::vector<uint32_t> rows;
        uint32_t columns = 0;
        for (unsigned r = 0; r < bitmap.rows; ++r) {
            // FreeType puts the leftmost pixel in a byte's highest bit; here it goes to bit 0.
            // Pixel 9 is mask 0x40 of the second byte and becomes bit 9.
            uint32_t bits = 0;
            for (unsigned c = 0; c < bitmap.width; ++c)
                if (bitmap.buffer[r * bitmap.pitch + c / 8] & (0x80 >> (c % 8)))
                    bits |= uint32_t{1} << c;
            rows.push_back(bits);
            columns |= bits;
        }
        // The height of the top row above the baseline, so each blank row cut from above lowers it
        // by one; rows cut from below leave it alone.
        int32_t top = glyph->bitmap_top;
        while (!rows.empty() && rows.front() == 0) {
            rows.erase(rows.begin());
            --top;
        }
        while (!rows.empty() && rows.back() == 0)
            rows.pop_back();
        int32_t left = glyph->bitmap_left;
        int32_t width = 0;
        // The bit counts are undefined for zero, hence the test. With columns 0x3C, blank is 2,
        // left grows by 2, and the shifted 0xF gives a width of 4. A glyph without ink, such as
        // the space, ends with no rows and zero width but keeps its advance.
        if (columns != 0) {
            const int32_t blank = __builtin_ctz(columns);
            for (uint32_t& bits : rows)
                bits >>= blank;
            left += blank;
            width = 32 - __builtin_clz(columns >> blank);
        } else {
            left = top = 0;
        }
        if (left < INT8_MIN || left > INT8_MAX || top < INT8_MIN || top > INT8_MAX)
            return Fail(file + ": " + ByteName(byte) + " at " + std::to_string(points) +
                        " points lies too far from its pen");
        std::string line = "    ";
        for (const uint32_t bits : rows) {
            const std::string word = Hex(bits) + ",";
            // The 1 is for the space between words. Words such as "0xFF," fit twelve to a line, 75
            // characters with the indent; the closing comment may run past 80.
            if (line.size() + word.size() + 1 > 80) {
                baked.Rows.push_back(line);
                line = "    ";
            }
            line += (line.size() > 4 ? " " : "") + word;
        }
        if (!rows.empty())
            baked.Rows.push_back(line + "  // " + ByteName(byte));
        std::ostringstream row;
        row << "{" << left << ", " << top << ", " << width << ", " << rows.size() << ", "
            << glyph->advance.x / 64 << ", " << firstRow << "},  // " << ByteName(byte);
        baked.Glyphs.push_back(row.str());
        // Counts words, not lines: after a glyph of 9 rows at 0 the next starts at 9. A blank
        // glyph adds nothing.
        firstRow += static_cast<uint32_t>(rows.size());
    }
    // The total is at least as large as any FirstRow written, so one test at the end covers the
    // whole table.
    if (firstRow > UINT16_MAX)
        return Fail(file + ": too many rows at " + std::to_string(points) + " points");
    return true;
}

// Every size is baked before the output is opened, so a font that fails leaves an earlier source
// file untouched.
bool BakeStyle(FT_Library library, const std::string& fonts, const std::string& out,
               const Style& style) {
    const std::string file = fonts + "/" + style.File;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0)
        return Fail(file + ": cannot read the font");
    std::vector<Baked> sizes(BakedPointSizes.size());
    bool ok = true;
    for (size_t i = 0; i < sizes.size() && ok; ++i)
        ok = BakeSize(face, file, BakedPointSizes[i], sizes[i]);
    // Closed on success and failure alike; the baked sizes hold their own text and no longer need
    // the face.
    FT_Done_Face(face);
    if (!ok)
        return false;

    std::ostringstream text;
    text << "// " << style.Title << " (" << style.File << ") at the sizes of BakedPointSizes.\n"
         << "// Baked by tools/glyphs/BakeGlyphs.cpp: bake again rather than edit. The font's "
            "licence is\n// LICENSE in this folder.\n"
         << "#include \"raster/Glyphs.h\"\n\nnamespace {\n\n// clang-format off\n";
    for (size_t i = 0; i < sizes.size(); ++i) {
        const std::string points = std::to_string(BakedPointSizes[i]);
        text << "\nconstexpr uint32_t Rows" << points << "[] = {\n";
        for (const std::string& line : sizes[i].Rows)
            text << line << "\n";
        text << "};\n\n// Left, Top, Width, Height, Advance, FirstRow\n"
             << "constexpr std::array<Glyph, 256> Glyphs" << points << " = {{\n";
        for (const std::string& line : sizes[i].Glyphs)
            text << "    " << line << "\n";
        text << "}};\n";
    }
    // The style comes after the unnamed namespace is closed, since inside it no other source file
    // could refer to it.
    text << "\n// clang-format on\n\n}  // namespace\n\n// Point size, Ascent, Descent\n"
         << "const BakedStyle " << style.Name << " = {{\n";
    for (size_t i = 0; i < sizes.size(); ++i) {
        const std::string points = std::to_string(BakedPointSizes[i]);
        text << "    {" << points << ", " << sizes[i].Ascent << ", " << sizes[i].Descent
             << ", &Glyphs" << points << ", Rows" << points << "},\n";
    }
    text << "}};\n";

    const std::string path = out + "/" + style.Name + ".cpp";
    std::ofstream stream(path, std::ios::binary);
    stream << text.str();
    // Closing flushes what is still buffered, so the test after it catches a late write error as
    // well as a failed open.
    stream.close();
    if (!stream)
        return Fail(path + ": cannot write");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quarkfront-bake-glyphs FONT_FOLDER OUT_FOLDER\n");
        return 2;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Fail("cannot start FreeType");
        return 1;
    }
    bool ok = true;
    // The first failure skips the remaining styles, but files already written stay.
    for (const Style& style : Styles)
        ok = ok && BakeStyle(library, argv[1], argv[2], style);
    FT_Done_FreeType(library);
    return ok ? 0 : 1;
}
