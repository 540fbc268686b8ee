// Textures made in code and PNG files: exact bytes, bottom-row-first storage, round trips.
#include "RenderTestSupport.h"

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace engine;

namespace {

TEST(TextureTest, ColoursBecomeBytesWithHalvesToEven)
{
    Texture2D t(2, 1);
    // 1.5 and -1.0 lie outside the 0 to 1 range and are clamped, giving 255 and 0.
    t.SetPixel(0, 0, glm::vec4(0.5f, 1.5f, -1.0f, 0.5f));
    // This red value scales to 2.5, whose even neighbour is below, while 127.5 has its even
    // neighbour above. Together they tell half-to-even from a rule that sends halves one way only.
    t.SetPixel(1, 0, glm::vec4(1.0f / 255.0f * 2.5f, 0.0f, 0.0f, 1.0f));
    auto& raw = t.RawPixels();
    EXPECT_EQ(raw[0], 128); // 127.5 rounds to the even 128
    EXPECT_EQ(raw[1], 255);
    EXPECT_EQ(raw[2], 0);
    EXPECT_EQ(raw[3], 128);
    EXPECT_EQ(raw[4], 2); // 2.5 rounds to the even 2
}

TEST(TextureTest, PngRoundTripKeepsPixelsAndOrientation)
{
    Texture2D t(3, 2);
    t.SetPixel(0, 0, glm::vec4(1, 0, 0, 1)); // bottom-left
    t.SetPixel(2, 1, glm::vec4(0, 0, 1, 0.5f)); // top-right
    auto png = t.EncodeToPNG();
    auto image = ImageCodec::Decode(png.data(), png.size());
    ASSERT_TRUE(image);
    // Files hold the top row first: the bottom-left pixel is on the last row.
    EXPECT_EQ(image->Pixels[(1 * 3 + 0) * 4 + 0], 255);
    // Four bytes a pixel: the top-right pixel starts at (0 * 3 + 2) * 4 = 8 and its blue is byte
    // 10. In storage the same pixel is in row 1, so the encoder has to flip the rows.
    EXPECT_EQ(image->Pixels[(0 * 3 + 2) * 4 + 2], 255);
    // Starting at 1 x 1 shows that LoadImage takes its size from the picture.
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.Width(), 3);
    EXPECT_EQ(back.Height(), 2);
    EXPECT_EQ(back.RawPixels(), t.RawPixels());
    EXPECT_EQ(ImageCodec::EncodePng(back.ToImage()), png); // same pixels, same bytes
}

TEST(TextureTest, BadImageBytesLeaveTheTextureAlone)
{
    Texture2D t(2, 2);
    // The bytes begin like a PNG signature and then break off, so a look at the first four alone
    // would accept them.
    std::vector<std::uint8_t> junk { 0x89, 'P', 'N', 'G', 1, 2, 3 };
    EXPECT_FALSE(t.LoadImage(junk));
    EXPECT_FALSE(t.LoadImage(nullptr, 0));
    EXPECT_EQ(t.Width(), 2);
}

TEST(TextureTest, MissingResourceTextureIsNull)
{
    rendertest::LogRecorder log;
    EXPECT_EQ(Texture2D::Load("Arenas/NoSuchArena"), nullptr);
    // A name with no file is an ordinary null answer and logs nothing, unlike a file that exists
    // and cannot be read.
    EXPECT_TRUE(log.Errors().empty());
}

TEST(TextureTest, ResourceTextureIsDecodedOnceAndShared)
{
    rendertest::ScratchRoot root;
    Texture2D t(4, 2);
    t.SetPixel(3, 1, glm::vec4(0, 1, 0, 1));
    auto png = t.EncodeToPNG();
    root.Write("Test/Tiny.png", std::string(png.begin(), png.end()));
    root.Write("Test/Broken.png", "not a picture");
    // Cleared before the first load so no older entry answers for these names, and again at the
    // end so textures from this deleted folder do not reach later tests.
    Texture2D::ClearCache();
    auto a = Texture2D::Load("Test/Tiny");
    ASSERT_TRUE(a);
    // Pointers are compared, not pixels: the second load must return the very same object.
    EXPECT_EQ(a, Texture2D::Load("Test/Tiny"));
    EXPECT_EQ(a->GetPixel(3, 1), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(a->Name(), "Test/Tiny");
    // Recording begins just before the broken file is loaded, so the count of one belongs to it
    // alone.
    rendertest::LogRecorder log;
    EXPECT_EQ(Texture2D::Load("Test/Broken"), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].Message.find("Test/Broken"), std::string::npos);
    Texture2D::ClearCache();
}

TEST(TextureTest, ResourceTextureKnowsItsSizeAtOnceAndItsPixelsOnFirstUse)
{
    rendertest::ScratchRoot root;
    Texture2D t(5, 3);
    t.SetPixel(0, 2, glm::vec4(1, 0, 0, 1));
    t.SetPixel(4, 0, glm::vec4(0, 0, 1, 0.5f));
    auto png = t.EncodeToPNG();
    root.Write("Test/Small.png", std::string(png.begin(), png.end()));
    // The header of a good file, then pixel data that does not inflate.
    std::string damaged(png.begin(), png.begin() + 33);
    damaged += std::string("\0\0\0\x10IDAT") + std::string(20, '\x5a');
    root.Write("Test/Damaged.png", damaged);
    Texture2D::ClearCache();
    rendertest::LogRecorder log;

    auto good = Texture2D::Load("Test/Small");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->Width(), 5);
    EXPECT_EQ(good->Height(), 3);
    EXPECT_EQ(good->RawPixels(), t.RawPixels());
    EXPECT_EQ(ImageCodec::EncodePng(good->ToImage()), png);

    auto bad = Texture2D::Load("Test/Damaged");
    ASSERT_TRUE(bad);
    // The size survives because the damaged file keeps the good one's first 33 bytes: 8 of
    // signature and 25 of the IHDR chunk, which holds width and height.
    EXPECT_EQ(bad->Width(), 5);
    EXPECT_EQ(bad->Height(), 3);
    // This must come before any pixel is read: loading does not touch the pixel data, so the
    // damage is still unnoticed.
    EXPECT_TRUE(log.Errors().empty());
    // The first pixel access tries to decode, logs the failure and leaves transparent pixels. The
    // error count below stays at one after a second access through RawPixels.
    EXPECT_EQ(bad->GetPixel(0, 2), glm::vec4(0.0f));
    EXPECT_EQ(bad->RawPixels().size(), 5u * 3u * 4u);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].Message.find("Test/Damaged"), std::string::npos) << log.Errors()[0].Message;
    Texture2D::ClearCache();
}

// A picture as the generator writes it: PNG and pixel file side by side.
std::string PixelFileOf(const Texture2D& t) { return PixelFile::Encode(t.ToImage()); }

TEST(TextureTest, PixelFileHoldsOpaqueRgbaRowsBottomFirst)
{
    Image image;
    image.Width = 2;
    image.Height = 2;
    image.Channels = 3;
    image.Pixels = { 1, 2, 3, 4, 5, 6, /* bottom row: */ 7, 8, 9, 10, 11, 12 };
    std::string bytes = PixelFile::Encode(image);
    ASSERT_EQ(bytes.size(), PixelFile::HeaderBytes + 16);
    EXPECT_EQ(bytes.substr(0, 4), "VXTX");
    // The cast through uint8_t matters where char is signed: 255 would otherwise read as -1.
    auto at = [&](size_t i) { return static_cast<int>(static_cast<std::uint8_t>(bytes[PixelFile::HeaderBytes + i])); };
    EXPECT_EQ(at(0), 7);
    EXPECT_EQ(at(3), 255);
    // Each row is 2 x 4 = 8 bytes, so the picture's top row starts at byte 8. The three-channel
    // input has gained an alpha of 255 after every pixel, as byte 3 shows.
    EXPECT_EQ(at(8), 1);
    auto header = reinterpret_cast<const std::uint8_t*>(bytes.data());
    EXPECT_EQ(PixelFile::ReadSize(header, bytes.size()), std::optional(std::pair { 2, 2 }));
    EXPECT_FALSE(PixelFile::ReadSize(header, bytes.size() - 1)); // truncated
    EXPECT_FALSE(PixelFile::ReadSize(header, 8));
    // The header pointer looks into this same buffer, so changing the first byte in place spoils
    // the magic that ReadSize sees.
    bytes[0] = 'P';
    EXPECT_FALSE(PixelFile::ReadSize(header, bytes.size()));
}

TEST(TextureTest, PixelFileIsPreferredAndReadOnlyWhenThePixelsAreUsed)
{
    rendertest::ScratchRoot root;
    Texture2D png(3, 2), raw(3, 2);
    // The two files hold different colours at the same pixel, so blue below proves that the pixel
    // file was read and not the PNG.
    png.SetPixel(1, 1, glm::vec4(1, 0, 0, 1));
    raw.SetPixel(1, 1, glm::vec4(0, 0, 1, 1));
    auto encoded = png.EncodeToPNG();
    root.Write("Test/Pic.png", std::string(encoded.begin(), encoded.end()));
    root.Write("Test/Pic.vxtex", PixelFileOf(raw));
    Texture2D::ClearCache();
    auto t = Texture2D::Load("Test/Pic");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Width(), 3);
    EXPECT_EQ(t->Height(), 2);
    // Checked before GetPixel, which brings the pixels into memory; width and height are known
    // without them.
    EXPECT_FALSE(t->PixelsInMemory());
    EXPECT_EQ(t->GetPixel(1, 1), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(t->RawPixels(), raw.RawPixels());
    Texture2D::ClearCache();
}

TEST(TextureTest, AnEarlierRootsPngWinsOverALaterRootsPixelFile)
{
    // Each new root goes in front of the existing ones, so the root built second is the one
    // searched first.
    rendertest::ScratchRoot later;
    rendertest::ScratchRoot earlier; // searched first
    Texture2D red(1, 1), blue(1, 1);
    red.SetPixel(0, 0, glm::vec4(1, 0, 0, 1));
    blue.SetPixel(0, 0, glm::vec4(0, 0, 1, 1));
    auto encoded = red.EncodeToPNG();
    earlier.Write("Test/Order.png", std::string(encoded.begin(), encoded.end()));
    later.Write("Test/Order.vxtex", PixelFileOf(blue));
    Texture2D::ClearCache();
    auto t = Texture2D::Load("Test/Order");
    ASSERT_TRUE(t);
    // Red means root order is decided before file type: the pixel file is preferred only over a
    // PNG in the same root.
    EXPECT_EQ(t->GetPixel(0, 0), glm::vec4(1, 0, 0, 1));
    Texture2D::ClearCache();
}

TEST(TextureTest, UnreadablePixelFileFallsBackToThePngOrIsRefused)
{
    rendertest::ScratchRoot root;
    Texture2D t(4, 4);
    t.SetPixel(2, 3, glm::vec4(0, 1, 0, 1));
    auto encoded = t.EncodeToPNG();
    std::string raw = PixelFileOf(t);
    root.Write("Test/Both.png", std::string(encoded.begin(), encoded.end()));
    // Five bytes short, the file no longer matches the size in its header. With a PNG beside it
    // that is no error, and the PNG is used.
    root.Write("Test/Both.vxtex", raw.substr(0, raw.size() - 5));
    root.Write("Test/Alone.vxtex", raw.substr(0, raw.size() - 5));
    root.Write("Test/Shrunk.vxtex", raw);
    Texture2D::ClearCache();
    rendertest::LogRecorder log;

    auto both = Texture2D::Load("Test/Both");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->GetPixel(2, 3), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(Texture2D::Load("Test/Alone"), nullptr);
    // The single entry is for Test/Alone, which also shows that the fallback for Test/Both logged
    // nothing.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].Message.find("Test/Alone"), std::string::npos);

    // A file that changes under a loaded texture is logged on first use, and stays transparent.
    auto shrunk = Texture2D::Load("Test/Shrunk");
    ASSERT_TRUE(shrunk);
    // The file was whole when Load checked it and is cut to 20 bytes before any pixel is read, so
    // the failure can only show on first use.
    root.Write("Test/Shrunk.vxtex", raw.substr(0, 20));
    EXPECT_EQ(shrunk->GetPixel(2, 3), glm::vec4(0.0f));
    EXPECT_EQ(shrunk->RawPixels().size(), 4u * 4u * 4u);
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[1].Message.find("Test/Shrunk"), std::string::npos);
    Texture2D::ClearCache();
}

TEST(TextureTest, ResourcePixelsChangedInCodeStayTheTexturesOwn)
{
    rendertest::ScratchRoot root;
    Texture2D t(2, 2);
    root.Write("Test/Edit.vxtex", PixelFileOf(t));
    Texture2D::ClearCache();
    auto edited = Texture2D::Load("Test/Edit");
    ASSERT_TRUE(edited);
    // Writing one pixel first has to bring in the file's others, because from here on the texture
    // keeps its own copy.
    edited->SetPixel(0, 0, glm::vec4(1, 1, 0, 1));
    Texture2D blue(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            blue.SetPixel(x, y, glm::vec4(0, 0, 1, 1));
    root.Write("Test/Edit.vxtex", PixelFileOf(blue)); // the file no longer matters
    EXPECT_EQ(edited->GetPixel(0, 0), glm::vec4(1, 1, 0, 1));
    // The untouched pixel is still transparent as in the first file; blue here would mean the file
    // had been read again.
    EXPECT_EQ(edited->GetPixel(1, 1), glm::vec4(0.0f));
    Texture2D::ClearCache();
}

TEST(TextureTest, WritePngCreatesTheFolder)
{
    rendertest::ScratchRoot root;
    Texture2D t(2, 2, TextureFormat::RGB8);
    t.SetPixel(1, 0, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    auto folder = root.Path() / "captures" / "nested";
    auto path = ImageCodec::WritePng(t.ToImage(), folder, "shot.png");
    EXPECT_EQ(path, folder / "shot.png");
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = ImageCodec::Decode(bytes.data(), bytes.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width, 2);
    // Byte (1 * 2 + 1) * 4 + 1 = 13 is the green of the last row's second pixel. The decoded image
    // has four channels although the texture was RGB8.
    EXPECT_EQ(image->Pixels[(1 * 2 + 1) * 4 + 1], 102); // 0.4 x 255, bottom row is the file's last
}

TEST(TextureTest, PixelsBuiltInCodeRejectWrongSizes)
{
    Texture2D t(2, 2);
    // A 2 x 2 texture at four bytes a pixel needs 16 bytes, so 3 are refused.
    EXPECT_THROW(t.SetRawPixels(std::vector<std::uint8_t>(3)), std::invalid_argument);
    EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
    EXPECT_THROW(RenderTexture(4, -1), std::invalid_argument);
}

} // namespace
