#pragma once
// PNG (and JPEG) in and out. Pixel rows here are top row first, as image files store them.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct Image {
    int Width { 0 };
    int Height { 0 };
    int Channels { 4 }; // 3 (RGB) or 4 (RGBA), 8 bits each
    std::vector<std::uint8_t> Pixels; // Width * Height * Channels, top row first
};

class ImageCodec {
public:
    // Decodes PNG or JPEG bytes into RGBA8; nothing when the bytes are not an image.
    static std::optional<Image> Decode(const std::uint8_t* data, size_t size);
    // The width and height a PNG or JPEG header gives, without decoding; nothing when the bytes
    // do not start as an image.
    static std::optional<std::pair<int, int>> ReadSize(const std::uint8_t* data, size_t size);
    // Reverses the order of the rows in place (top row first <-> bottom row first).
    static void FlipRows(Image& image);
    // Encodes as PNG; the same pixels always give the same bytes.
    static std::vector<std::uint8_t> EncodePng(const Image& image);
    // Writes a PNG into `folder` (created with its parents when missing) under `fileName`,
    // atomically. Throws std::runtime_error when the file cannot be written.
    static std::filesystem::path WritePng(
        const Image& image, const std::filesystem::path& folder, std::string_view fileName);
};

// The asset generator's fast form of a picture, read by mapping the file straight into an upload:
// a 16-byte header ("VXTX", format version, width, height as little-endian 32-bit numbers), then
// the RGBA8 rows bottom row first, the order textures store and upload them in. The generator
// writes it beside the PNG of the same pixels.
class PixelFile {
public:
    static constexpr std::string_view Extension = ".vxtex";
    static constexpr size_t HeaderBytes = 16;
    // The file's bytes for `image` (top row first, 3 or 4 channels).
    static std::string Encode(const Image& image);
    // Writes `Encode(image)` to `path` atomically; throws std::runtime_error when it cannot.
    static void Write(const Image& image, const std::filesystem::path& path);
    // The width and height of a file of `fileSize` bytes starting with `header` (at least
    // HeaderBytes): nothing when the header is not ours or the length does not match it.
    static std::optional<std::pair<int, int>> ReadSize(const std::uint8_t* header, size_t fileSize);
};

} // namespace engine
