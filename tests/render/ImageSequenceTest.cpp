// Frames decoded ahead on the sequence's worker: taken in order they come back as the images they
// encode, a jump forward skips, a step back or out of range gets nothing, a frame that is not an
// image (or lies outside the buffer) gets nothing without stopping the ones after it, and the
// worker fills its frames ahead without being asked; it can also hand the rows over in the order
// textures keep them.
#include "engine/render/ImageSequence.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// `count` one-colour 3 x 2 PNG frames back to back; frame k is grey level 10 k.
struct Pack {
    std::shared_ptr<std::vector<std::uint8_t>> bytes = std::make_shared<std::vector<std::uint8_t>>();
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    explicit Pack(int count)
    {
        for (int k = 0; k < count; ++k) {
            Image image;
            image.Width = 3;
            image.Height = 2;
            image.Channels = 3;
            image.Pixels.assign(18, static_cast<std::uint8_t>(10 * k));
            const auto png = ImageCodec::EncodePng(image);
            spans.emplace_back(bytes->size(), bytes->size() + png.size());
            bytes->insert(bytes->end(), png.begin(), png.end());
        }
    }
};

std::uint8_t Level(const Image& image) { return image.Pixels.at(0); }

TEST(ImageSequenceTest, TakesFramesInOrderSkipsForwardAndRefusesBackward)
{
    Pack pack(12);
    ImageSequence sequence(pack.bytes, pack.spans, 3);
    ASSERT_EQ(sequence.Count(), 12);
    for (int k : { 0, 1, 2 }) {
        auto image = sequence.Take(k);
        ASSERT_TRUE(image) << k;
        EXPECT_EQ(image->Width, 3);
        EXPECT_EQ(image->Height, 2);
        EXPECT_EQ(image->Channels, 4);
        EXPECT_EQ(Level(*image), 10 * k);
    }
    auto later = sequence.Take(9); // frames 3 to 8 skipped
    ASSERT_TRUE(later);
    EXPECT_EQ(Level(*later), 90);
    struct Case {
        int Index;
        bool Given;
    };
    for (const Case c : { Case { 5, false }, Case { 9, false }, Case { -1, false }, Case { 12, false },
             Case { 11, true }, Case { 10, false } }) {
        auto image = sequence.Take(c.Index);
        EXPECT_EQ(image.has_value(), c.Given) << c.Index;
        if (image) {
            EXPECT_EQ(Level(*image), 10 * c.Index);
        }
    }
}

TEST(ImageSequenceTest, AFrameThatDoesNotDecodeGetsNothingAndTheNextStillComes)
{
    Pack pack(5);
    (*pack.bytes)[pack.spans[1].first + 1] = 'X'; // frame 1's signature broken
    pack.spans[3] = { pack.bytes->size() - 4, pack.bytes->size() + 10 }; // runs past the buffer
    ImageSequence sequence(pack.bytes, pack.spans, 2);
    const std::vector<bool> expected { true, false, true, false, true };
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(sequence.Take(k).has_value(), expected[size_t(k)]) << k;
}

TEST(ImageSequenceTest, TheWorkerFillsItsFramesAheadAndStartsWhereItIsTold)
{
    Pack pack(8);
    {
        ImageSequence sequence(pack.bytes, pack.spans, 3, 4);
        while (sequence.Waiting() < 3)
            std::this_thread::yield();
        auto image = sequence.Take(4);
        ASSERT_TRUE(image);
        EXPECT_EQ(Level(*image), 40);
        EXPECT_FALSE(sequence.Take(2)); // before the first frame
        // Destroyed with frames waiting and the worker possibly busy.
    }
}

// Red on top, green, blue at the bottom: 1 x 3, RGBA.
Image Stripes()
{
    Image image;
    image.Width = 1;
    image.Height = 3;
    image.Channels = 4;
    image.Pixels = { 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255 };
    return image;
}

TEST(ImageSequenceTest, TheWorkerCanTurnTheRowsOverForTextures)
{
    const auto png = ImageCodec::EncodePng(Stripes());
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(png.begin(), png.end());
    for (bool bottomRowFirst : { false, true }) {
        SCOPED_TRACE(bottomRowFirst ? "bottom row first" : "as decoded");
        ImageSequence sequence(bytes, { { 0, bytes->size() } }, 1, 0, bottomRowFirst);
        auto image = sequence.Take(0);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->Pixels.size(), 12u);
        // The first row's red and blue, then the last row's.
        EXPECT_EQ(image->Pixels[0], bottomRowFirst ? 0 : 255);
        EXPECT_EQ(image->Pixels[2], bottomRowFirst ? 255 : 0);
        EXPECT_EQ(image->Pixels[8], bottomRowFirst ? 255 : 0);
        EXPECT_EQ(image->Pixels[10], bottomRowFirst ? 0 : 255);
    }
}

TEST(ImageSequenceTest, ATextureTakesADecodedImageInEitherRowOrder)
{
    for (bool bottomRowFirst : { false, true }) {
        SCOPED_TRACE(bottomRowFirst ? "bottom row first" : "top row first");
        Image image = Stripes();
        if (bottomRowFirst)
            ImageCodec::FlipRows(image);
        Texture2D texture(2, 2, TextureFormat::RGB8);
        ASSERT_TRUE(texture.TakeImage(std::move(image), bottomRowFirst));
        EXPECT_EQ(texture.Width(), 1);
        EXPECT_EQ(texture.Height(), 3);
        EXPECT_EQ(texture.Format(), TextureFormat::RGBA8);
        // Row 0 of a texture is the bottom row either way.
        EXPECT_EQ(texture.GetPixel(0, 0), glm::vec4(0, 0, 1, 1));
        EXPECT_EQ(texture.GetPixel(0, 1), glm::vec4(0, 1, 0, 1));
        EXPECT_EQ(texture.GetPixel(0, 2), glm::vec4(1, 0, 0, 1));
    }

    Texture2D texture(2, 2, TextureFormat::RGB8);
    Image wrong;
    wrong.Width = 2;
    wrong.Height = 2;
    wrong.Channels = 4;
    wrong.Pixels.assign(12, 0); // one pixel short
    EXPECT_FALSE(texture.TakeImage(std::move(wrong)));
    Image rgb = Stripes();
    rgb.Channels = 3;
    rgb.Pixels.resize(9);
    EXPECT_FALSE(texture.TakeImage(std::move(rgb)));
    EXPECT_EQ(texture.Width(), 2);
}

} // namespace
