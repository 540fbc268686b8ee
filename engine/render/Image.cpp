#include "engine/render/Image.h"

#include "engine/core/Files.h"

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
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX))
        return std::nullopt;
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
    if (!pixels)
        return std::nullopt;
    Image image;
    image.Width = w;
    image.Height = h;
    image.Channels = 4;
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
void Append(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

std::vector<std::uint8_t> ImageCodec::EncodePng(const Image& image)
{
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
    auto bytes = EncodePng(image);
    std::filesystem::create_directories(folder);
    auto path = folder / std::string(fileName);
    Files::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return path;
}

} // namespace engine
