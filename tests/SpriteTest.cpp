/*
 * Checks pictures loaded from files or built from pixel lists: when they decode, how failures are
 * reported, and how small copies are made. A file-backed sprite starts undecoded; asking for its
 * size or pixels decodes it, while the header check leaves it undecoded. A reduced copy draws on
 * its source's pixels only when its own are needed, so the order of the calls in these tests
 * matters: a query placed earlier could decode the source and change what the later checks see.
 * Pixels are written as 0xRRGGBBAA.
 */
#include "platform/content/Sprite.h"

#include "TempDir.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ff {
namespace {

// The path and the decoded flag can be read without decoding, and the width query is what triggers
// it. The explicit decode afterwards finds the work done and reports success.
TEST(Sprite, FileDecodesOnFirstUse) {
    TempDir dir("sprite");
    const auto file = dir.Write("tiny.png", TinyPng);
    const auto sprite = Sprite::FromFile(file);
    EXPECT_EQ(sprite->path(), file);
    EXPECT_FALSE(sprite->IsDecoded());
    EXPECT_EQ(sprite->width(), 2);
    EXPECT_TRUE(sprite->IsDecoded());
    EXPECT_EQ(sprite->height(), 2);
    EXPECT_EQ(sprite->Pixels(), TinyPngPixels);
    EXPECT_FALSE(sprite->Decode().IsError());
    EXPECT_NE(sprite->NativeSurface(), nullptr);
}

// The row is given as 0xRRGGBB and comes back with FF appended, so 0x0A141E reads as 0x0A141EFF.
TEST(Sprite, BmpDecodesWithOpaqueAlpha) {
    TempDir dir("sprite");
    const auto sprite = Sprite::FromFile(dir.Write("row.bmp", OneRowBmp({0x0A141E, 0xC86432, 0x000000})));
    EXPECT_EQ(sprite->Pixels(), (std::vector<uint32_t>{0x0A141EFF, 0xC86432FF, 0x000000FF}));
    EXPECT_EQ(sprite->width(), 3);
    EXPECT_EQ(sprite->height(), 1);
}

// The size, pixel and surface queries have no way to report an error, so they answer with zero,
// empty or null. The explicit decode, called after them, still gives the reason, and its message
// includes the path so that the bad file can be found.
TEST(Sprite, UndecodablePictureReadsAsEmptyAndSaysWhy) {
    TempDir dir("sprite");
    const auto missing = Sprite::FromFile(dir.path() / "missing.png");
    const auto broken = Sprite::FromFile(dir.Write("broken.png", "\x89PNG but not really"));
    for (const auto& sprite : {missing, broken}) {
        SCOPED_TRACE(sprite->path().string());
        EXPECT_EQ(sprite->width(), 0);
        EXPECT_EQ(sprite->height(), 0);
        EXPECT_TRUE(sprite->Pixels().empty());
        EXPECT_EQ(sprite->NativeSurface(), nullptr);
        const ErrorOr<void> decoded = sprite->Decode();
        ASSERT_TRUE(decoded.IsError());
        EXPECT_NE(decoded.Error().Message().find(sprite->path().string()), std::string::npos)
            << decoded.Error().Message();
    }
}

TEST(Sprite, FromPixelsKeepsThem) {
    const std::vector<uint32_t> pixels = {0x11223344, 0x55667788, 0x99AABBCC};
    const auto sprite = Sprite::FromPixels(3, 1, pixels).Value();
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->IsDecoded());
    EXPECT_TRUE(sprite->path().empty());
    EXPECT_EQ(sprite->width(), 3);
    EXPECT_EQ(sprite->height(), 1);
    EXPECT_EQ(sprite->Pixels(), pixels);
    EXPECT_NE(sprite->NativeSurface(), nullptr);
}

// Three pixels are offered for each size. 2x2 needs four, and 0x3 and 3x0 need none, but -1x-3
// multiplies to exactly three, so comparing the product with the count is not enough: the sign has
// to be checked too.
TEST(Sprite, FromPixelsRefusesAWrongCount) {
    const std::pair<int, int> sizes[] = {{2, 2}, {0, 3}, {-1, -3}, {3, 0}};
    for (const auto& [w, h] : sizes) {
        const auto sprite = Sprite::FromPixels(w, h, std::vector<uint32_t>(3));
        ASSERT_TRUE(sprite.IsError()) << w << "x" << h;
        const std::string& error = sprite.Error().Message();
        EXPECT_NE(error.find(std::to_string(w) + "x" + std::to_string(h)), std::string::npos) << error;
    }
}

// The header check reads the start of the file only: enough to tell a
// picture from something else at start, without decoding hundreds of files.
TEST(Sprite, HeaderCheckTellsAPictureFromAnythingElse) {
    TempDir dir("sprite");
    struct Case {
        const char* what;
        std::string bytes;
        const char* why; // "" for a picture
    };
    const std::string pngSignature("\x89PNG\r\n\x1a\n", 8);
    // In a PNG, 8 signature bytes, a 4-byte length and a 4-byte chunk type come before the width,
    // so zeroing 4 bytes at offset 16 makes a picture zero pixels wide. The JPEG case has only its
    // opening bytes right and is still accepted, as the check looks no deeper there.
    const Case cases[] = {
        {"a PNG", std::string(TinyPng), ""},
        {"a BMP", OneRowBmp({0x102030}), ""},
        {"a JPEG's start", "\xFF\xD8\xFF\xE0 and the rest", ""},
        {"text", "not a picture at all", "not a picture"},
        {"an empty file", "", "not a picture"},
        {"a PNG signature alone", pngSignature, "cut short"},
        {"a PNG of no pixels", std::string(TinyPng).replace(16, 4, std::string(4, '\0')), "no pixels"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a file of its own, always named .png, so the BMP and JPEG cases pass on
        // their bytes and not on their extension.
        const auto sprite = Sprite::FromFile(dir.Write("picture-" + std::to_string(i++) + ".png", c.bytes));
        const ff::ErrorOr<void> header = sprite->CheckHeader();
        if (*c.why == 0) {
            EXPECT_FALSE(header.IsError()) << header.Error().Message();
        } else {
            ASSERT_TRUE(header.IsError());
            EXPECT_NE(header.Error().Message().find(c.why), std::string::npos) << header.Error().Message();
        }
        EXPECT_FALSE(sprite->IsDecoded()) << "the check decodes nothing";
    }
    // A missing file fails the check, while a sprite built from pixels passes although it has no
    // file behind it.
    EXPECT_TRUE(Sprite::FromFile(dir.path() / "missing.png")->CheckHeader().IsError());
    EXPECT_FALSE(Sprite::FromPixels(1, 1, {0xFFFFFFFF}).Value()->CheckHeader().IsError());
}

// A list shows pictures small: the small copy is averaged from the full
// picture, weighted by opacity, and the full picture is not kept decoded for
// it (it decodes again when it is drawn in full).
TEST(SpriteReduced, AveragesThePictureAndLetsTheFullOneGo) {
    TempDir dir("sprite");
    const auto source = Sprite::FromFile(dir.Write("tiny.png", TinyPng));
    const auto small = Sprite::Reduced(source, 1);
    ASSERT_NE(small, source);
    // This must come before any query on the small copy's size or pixels, since those need the
    // source's pixels.
    EXPECT_FALSE(source->IsDecoded()) << "its size came from the header";
    EXPECT_EQ(small->width(), 1);
    EXPECT_EQ(small->height(), 1);
    EXPECT_EQ(small->path(), source->path()) << "it names the picture it shows";
    // Red, green, blue and a half-transparent white: the white counts half.
    EXPECT_EQ(small->Pixels(), std::vector<uint32_t>{0x6D6D6DDF});
    EXPECT_FALSE(source->IsDecoded()) << "the full pixels are let go";
    EXPECT_EQ(source->width(), 2);
    EXPECT_EQ(source->Pixels(), TinyPngPixels) << "and decoded again when the full picture is drawn";
    // The copy is still held here, so a second request with the same limit returns the same
    // object.
    EXPECT_EQ(Sprite::Reduced(source, 1), small) << "one small copy while it is in use";
}

TEST(SpriteReduced, KeepsWhatIsAlreadyDecodedOrSmallOrOfUnknownSize) {
    TempDir dir("sprite");
    const auto shown = Sprite::FromFile(dir.Write("shown.png", TinyPng));
    // Reading the pixels first is what sets this case apart: the source was decoded before the
    // small copy needed it, so making the copy must not release it.
    ASSERT_EQ(shown->Pixels().size(), 4u); // drawn in full somewhere
    const auto small = Sprite::Reduced(shown, 1);
    EXPECT_EQ(small->Pixels().size(), 1u);
    EXPECT_TRUE(shown->IsDecoded()) << "a picture in use in full stays decoded";

    const auto tiny = Sprite::FromFile(dir.Write("tiny.png", TinyPng));
    // The picture is 2 by 2 and the limit is 2, so the source itself is returned.
    EXPECT_EQ(Sprite::Reduced(tiny, 2), tiny) << "no larger than asked";
    const auto bmp = Sprite::FromFile(dir.Write("row.bmp", OneRowBmp({0x0A141E, 0xC86432, 0x000000})));
    // At 3 by 1 the row is over the limit of 1, yet it comes back unreduced, because learning its
    // size would mean decoding it.
    EXPECT_EQ(Sprite::Reduced(bmp, 1), bmp) << "its size is not known before decoding it";
    EXPECT_FALSE(bmp->IsDecoded());
}

// A picture whose header is sound and whose pixels are not: its small copy
// is blank, and the fault is the source's own, found once.
TEST(SpriteReduced, ABrokenPictureLeavesTheSmallCopyBlank) {
    TempDir dir("sprite");
    // The signature takes 8 bytes and the header chunk 25, so 40 bytes keep the size readable and
    // break off 7 bytes into the next chunk, before any pixel data.
    const auto source = Sprite::FromFile(dir.Write("cut.png", std::string(TinyPng.substr(0, 40))));
    const auto small = Sprite::Reduced(source, 1);
    ASSERT_NE(small, source);
    EXPECT_TRUE(small->Pixels().empty());
    EXPECT_EQ(small->width(), 0);
    // The flag is set although decoding failed, so it means that decoding was tried. Unlike a good
    // source, which is released after the copy is made, a broken one keeps its failed state.
    EXPECT_TRUE(source->IsDecoded());
    EXPECT_TRUE(source->Decode().IsError());
}

} // namespace
} // namespace ff
