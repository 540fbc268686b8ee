#pragma once
// Textures: pictures loaded by resource path or filled pixel by pixel in code (Texture2D), and
// targets a camera renders into (RenderTexture). Pixels stay in CPU memory until the render pass
// uploads them, so code that builds textures runs without a GPU. Row 0 is the bottom row.
// A resource picture is read lazily: its size is known at once from the file's header, its pixels
// are read when first drawn or read, from the generator's pixel file when there is one (mapped
// straight into the upload) or else by decoding the PNG. Once uploaded, a resource picture keeps
// no CPU copy: its file still holds the pixels, and reading them reads the file again.
#include "engine/render/Image.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };
enum class TextureFormat { RGBA8, RGB8, RGBA16F };

class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    int Width() const { return width; }
    int Height() const { return height; }
    FilterMode Filter() const { return filter; }
    void SetFilter(FilterMode mode);
    WrapMode Wrap() const { return wrap; }
    void SetWrap(WrapMode mode);
    TextureFormat Format() const { return format; }

    // Render pass only: the GL texture name, uploading or creating it first when needed.
    virtual unsigned Bind() = 0;

    // Bytes of GL storage this texture holds (its levels, and a target's depth buffer).
    std::size_t GpuBytes() const { return gpuBytes; }
    // The sum of GpuBytes over every texture, by kind: pictures (Texture2D and other sampled
    // textures) and render targets.
    static std::size_t TotalGpuBytes(bool renderTargets);

protected:
    Texture() = default;
    void ReleaseGpu();
    // Records the GL storage just made (0 when it is gone).
    void SetGpuBytes(std::size_t bytes);
    bool renderTarget { false };
    std::string name;
    int width { 0 };
    int height { 0 };
    FilterMode filter { FilterMode::Bilinear };
    WrapMode wrap { WrapMode::Clamp };
    TextureFormat format { TextureFormat::RGBA8 };
    unsigned glTexture { 0 };
    std::uint64_t generation { 0 };
    bool samplingDirty { true };

private:
    std::size_t gpuBytes { 0 };
    static inline std::size_t pictureBytes { 0 };
    static inline std::size_t targetBytes { 0 };
};

class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA8, bool mipmaps = false);
    ~Texture2D() override;

    // The texture resource at `path` ("Arenas/Nexus"), shared; null when the resource is missing
    // or is not an image (that is logged). A file whose header reads but whose pixels do not
    // decode is logged when they are first used, and stays transparent.
    static std::shared_ptr<Texture2D> Load(std::string_view path);
    // Forgets every cached resource texture (tests, reloads).
    static void ClearCache();
    // One-pixel textures every shader samples when a texture property is unset.
    static const std::shared_ptr<Texture2D>& White();
    static const std::shared_ptr<Texture2D>& Black();

    // Decodes PNG or JPEG bytes, taking the image's size; false (texture unchanged) on bad data.
    bool LoadImage(const std::uint8_t* data, size_t size);
    bool LoadImage(const std::vector<std::uint8_t>& bytes) { return LoadImage(bytes.data(), bytes.size()); }
    // Takes an image decoded elsewhere (RGBA8), keeping its pixel buffer rather than copying it;
    // its rows top row first as ImageCodec::Decode gives them, or already bottom row first as
    // textures keep them (an ImageSequence can deliver them so). False (texture unchanged) when
    // it is not RGBA8 or its pixels do not match its size.
    bool TakeImage(Image&& image, bool bottomRowFirst = false);

    bool Readable() const { return readable; }
    glm::vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, glm::vec4 color);
    // Bytes as stored: Width * Height * channels (4 for RGBA8, 3 for RGB8), bottom row first.
    const std::vector<std::uint8_t>& RawPixels() const
    {
        ReadSourcePixels();
        return pixels;
    }
    // True while a copy of the pixels is held in CPU memory.
    bool PixelsInMemory() const { return !pixels.empty() || !halfPixels.empty(); }
    // Bytes of CPU pixel copies held by the textures loaded by path.
    static std::size_t CachedCpuBytes();
    void SetRawPixels(std::vector<std::uint8_t> bytes);
    void Resize(int newWidth, int newHeight);
    // Marks the pixels for upload; with makeNoLongerReadable the CPU copy is dropped after it.
    void Apply(bool makeNoLongerReadable = false);
    // Copies the rectangle (x, y, w, h) of the active render target (the screen when none is
    // active) into this texture at (destX, destY). Needs a GL context.
    void ReadPixels(int x, int y, int w, int h, int destX, int destY);
    // The pixels as an image file would hold them (top row first).
    Image ToImage() const;
    std::vector<std::uint8_t> EncodeToPNG() const;

    unsigned Bind() override;

private:
    // Where the pixels of a resource picture are while no CPU copy is held.
    enum class Source : std::uint8_t { None, PixelFile, Encoded };
    int Channels() const { return format == TextureFormat::RGB8 ? 3 : 4; }
    // Reads a resource picture's pixels from its file when no copy is held; a file that does not
    // read is logged and leaves the texture transparent (and no longer tied to the file).
    void ReadSourcePixels() const;
    // Uploads straight from the mapped pixel file; false when it does not match the header read.
    bool UploadPixelFile();
    // From now on the pixels are the texture's own (changed in code).
    void Detach();
    // Mutable: a const read of a resource picture may have to read its pixels first.
    mutable Source source { Source::None };
    std::string sourceFile;
    mutable std::vector<std::uint8_t> pixels;
    std::vector<float> halfPixels; // RGBA16F contents as floats
    bool mipmaps { false };
    bool readable { true };
    bool dirty { true };
    bool dropAfterUpload { false };
};

class RenderTexture : public Texture {
public:
    // `depthBits` 0 for none, else 24; format RGBA8 or RGBA16F (HDR).
    RenderTexture(int width, int height, int depthBits = 24, TextureFormat format = TextureFormat::RGBA8);
    ~RenderTexture() override;

    int DepthBits() const { return depthBits; }
    bool IsCreated() const { return created; }
    // Marks the target for creation; GL objects are made on first use in the render pass.
    void Create() { created = true; }
    // Frees the GL objects; the next use creates them again.
    void Release();

    // The target reads go to (null: the screen).
    static RenderTexture* Active() { return active; }
    static void SetActive(RenderTexture* target) { active = target; }

    unsigned Bind() override;
    // Render pass only: the framebuffer object, created when needed.
    unsigned Framebuffer();

private:
    void CreateGpu();
    static inline RenderTexture* active { nullptr };
    int depthBits { 24 };
    bool created { false };
    unsigned glFramebuffer { 0 };
    unsigned glDepth { 0 };
};

} // namespace engine
