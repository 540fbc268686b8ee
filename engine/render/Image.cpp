/*
 * Converts pictures between encoded bytes and Image, and writes them to disk. stb does the PNG and
 * JPEG work and is compiled privately into this translation unit, while the pixel file format is
 * packed by hand. Both writers build the whole output in memory first and then hand it to
 * Files::WriteAtomic. Undecodable input comes back as an empty optional, whereas an image that
 * cannot be encoded throws. Images are top row first, so the pixel file encoder reverses the rows
 * as it copies.
 */
#include "engine/render/Image.h"

#include "engine/core/Files.h"

#include <cstring>
#include <stdexcept>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

std::optional<Image> ImageCodec::Decode(const std::uint8_t* data, size_t size)
{
    // stb takes the length as an int, so a buffer over INT32_MAX bytes is refused before the cast
    // could change its value.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX))
        return std::nullopt;
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb return RGBA whatever the file holds, with alpha 255 where it has none.
    // That is why `n`, the file's own channel count, goes unused.
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
    if (!pixels)
        return std::nullopt;
    Image image;
    image.Width = w;
    image.Height = h;
    image.Channels = 4;
    // The pixels are copied because stb owns its buffer, which has to go back through
    // stbi_image_free.
    image.Pixels.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return image;
}

std::optional<std::pair<int, int>> ImageCodec::ReadSize(const std::uint8_t* data, size_t size)
{
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX))
        return std::nullopt;
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &n) || w <= 0 || h <= 0)
        return std::nullopt;
    return std::pair { w, h };
}

namespace {
// Output callback for stb: `context` is the vector EncodePng passes in. Appending keeps the result
// right however many pieces the data arrives in.
void Append(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

void ImageCodec::FlipRows(Image& image)
{
    const size_t row = static_cast<size_t>(image.Width) * static_cast<size_t>(image.Channels);
    // With fewer than two rows there is nothing to swap, and a buffer shorter than its stated size
    // is left untouched because the swaps would run past its end.
    if (image.Height < 2 || image.Pixels.size() < row * static_cast<size_t>(image.Height))
        return;
    std::vector<std::uint8_t> scratch(row);
    std::uint8_t* pixels = image.Pixels.data();
    // The indices meet in the middle: with 5 rows, 0 swaps with 4 and 1 with 3, and row 2 stays
    // put.
    for (int top = 0, bottom = image.Height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = pixels + row * static_cast<size_t>(top);
        std::uint8_t* b = pixels + row * static_cast<size_t>(bottom);
        std::memcpy(scratch.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, scratch.data(), row);
    }
}

std::vector<std::uint8_t> ImageCodec::EncodePng(const Image& image)
{
    // stb gets a bare pointer with no length, so the buffer must match the dimensions exactly
    // before it is read.
    if (image.Width <= 0 || image.Height <= 0 || (image.Channels != 3 && image.Channels != 4)
        || image.Pixels.size() != static_cast<size_t>(image.Width) * image.Height * image.Channels)
        throw std::invalid_argument("PNG encoding needs a non-empty RGB or RGBA image");
    std::vector<std::uint8_t> out;
    if (!stbi_write_png_to_func(&Append, &out, image.Width, image.Height, image.Channels, image.Pixels.data(),
            image.Width * image.Channels))
        throw std::runtime_error("PNG encoding failed");
    return out;
}

std::filesystem::path ImageCodec::WritePng(
    const Image& image, const std::filesystem::path& folder, std::string_view fileName)
{
    // Encoding comes first, so an invalid image throws before any folder is created.
    auto bytes = EncodePng(image);
    std::filesystem::create_directories(folder);
    auto path = folder / std::string(fileName);
    Files::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return path;
}

namespace {
constexpr char PixelMagic[4] = { 'V', 'X', 'T', 'X' };
constexpr std::uint32_t PixelVersion = 1;
// Keeps width x height x 4 well inside what a GL upload and size_t take.
constexpr std::uint32_t PixelMaxSide = 16384;

// Shifting out the low byte first gives little-endian output on any host: 258 becomes 2, 1, 0, 0.
void PutU32(std::string& out, std::uint32_t v)
{
    for (int b = 0; b < 4; ++b)
        out.push_back(static_cast<char>((v >> (8 * b)) & 0xFFu));
}

// Each byte is widened before its shift, so a top byte of 128 or more does not land in the sign
// bit of an int.
std::uint32_t GetU32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
} // namespace

std::string PixelFile::Encode(const Image& image)
{
    // The side limit is the same one ReadSize applies, so every file made here passes its check.
    if (image.Width <= 0 || image.Height <= 0 || std::uint32_t(image.Width) > PixelMaxSide
        || std::uint32_t(image.Height) > PixelMaxSide || (image.Channels != 3 && image.Channels != 4)
        || image.Pixels.size() != static_cast<size_t>(image.Width) * image.Height * image.Channels)
        throw std::invalid_argument("A pixel file needs a non-empty RGB or RGBA image");
    std::string out(PixelMagic, sizeof PixelMagic);
    PutU32(out, PixelVersion);
    PutU32(out, std::uint32_t(image.Width));
    PutU32(out, std::uint32_t(image.Height));
    const size_t w = size_t(image.Width), channels = size_t(image.Channels);
    // Output takes four bytes per pixel even for RGB input, so a 2 x 3 image needs 16 + 24 = 40
    // bytes.
    out.reserve(HeaderBytes + w * size_t(image.Height) * 4);
    for (int y = image.Height - 1; y >= 0; --y) {
        const std::uint8_t* row = image.Pixels.data() + size_t(y) * w * channels;
        for (size_t x = 0; x < w; ++x) {
            const std::uint8_t* p = row + x * channels;
            out.push_back(static_cast<char>(p[0]));
            out.push_back(static_cast<char>(p[1]));
            out.push_back(static_cast<char>(p[2]));
            out.push_back(static_cast<char>(channels == 4 ? p[3] : 255));
        }
    }
    return out;
}

void PixelFile::Write(const Image& image, const std::filesystem::path& path)
{
    auto bytes = Encode(image);
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    Files::WriteAtomic(path, bytes);
}

// The caller must have HeaderBytes readable at `header`, while `fileSize` is the length of the
// whole file. Size is tested before the magic, so a short file is rejected without reading it.
std::optional<std::pair<int, int>> PixelFile::ReadSize(const std::uint8_t* header, size_t fileSize)
{
    if (!header || fileSize < HeaderBytes || std::memcmp(header, PixelMagic, sizeof PixelMagic) != 0
        || GetU32(header + 4) != PixelVersion)
        return std::nullopt;
    std::uint32_t w = GetU32(header + 8), h = GetU32(header + 12);
    // Both sides are bounded before the product is formed, which keeps it at 2^30 bytes or less.
    // The length must match exactly, so truncated files and ones with trailing data are both
    // refused.
    if (w == 0 || h == 0 || w > PixelMaxSide || h > PixelMaxSide
        || fileSize != HeaderBytes + static_cast<size_t>(w) * h * 4)
        return std::nullopt;
    return std::pair { int(w), int(h) };
}

} // namespace engine
