/*
 * Keeps pictures and render targets in step between CPU memory and GL: code changes pixels and
 * sets flags, and the next Bind turns those flags into GL calls. Texture2D::Load reads only a size
 * and caches the object by path; ReadSourcePixels or UploadPixelFile fetches the pixels once they
 * are wanted. Methods that change pixels first cut the tie to the file, because Bind drops the CPU
 * copy of a picture that still has one. GL names are valid only while their context generation is
 * current, so Bind and Framebuffer make new ones otherwise.
 */
#include "engine/render/Texture.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/GlContext.h"

#include <epoxy/gl.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace engine {

namespace {
// An input of 0.5 gives 127.5 and so 128, the even neighbour; 1.7 is clamped and gives 255.
std::uint8_t ToByte(float v)
{
    // clamp01 x 255 with halves to even, the rounding every procedural texture relies on
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Resource textures by path. The map holds a strong reference, so a loaded texture lives until
// ClearCache even when nothing else uses it. The transparent std::less<> lets Load look up a
// string_view without building a string.
std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& Cache()
{
    static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> cache;
    return cache;
}

// RGBA8 rows of a decoded file (top row first) in texture order (bottom row first).
std::vector<std::uint8_t> BottomRowFirst(const Image& image)
{
    // Four bytes a pixel are assumed, so the image must hold RGBA data.
    std::vector<std::uint8_t> out(static_cast<size_t>(image.Width) * image.Height * 4);
    size_t row = static_cast<size_t>(image.Width) * 4;
    // With a height of 3, output row 0 comes from file row 2, row 1 from row 1 and row 2 from row
    // 0.
    for (int y = 0; y < image.Height; ++y)
        std::copy_n(image.Pixels.begin() + static_cast<std::ptrdiff_t>(row * (image.Height - 1 - y)), row,
            out.begin() + static_cast<std::ptrdiff_t>(row * y));
    return out;
}

// A file mapped read-only for as long as this lives; empty when it cannot be opened or mapped.
class MappedFile {
public:
    explicit MappedFile(const std::string& path)
    {
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat st { };
        // An empty file is left unmapped, since mmap refuses a length of zero.
        if (fstat(fd, &st) == 0 && st.st_size > 0) {
            void* p = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            if (p != MAP_FAILED) {
                data = static_cast<const std::uint8_t*>(p);
                size = size_t(st.st_size);
            }
        }
        // A mapping outlives its descriptor, so the file can be closed at once whether or not
        // mapping worked.
        close(fd);
    }
    ~MappedFile()
    {
        if (data)
            munmap(const_cast<std::uint8_t*>(data), size);
    }
    // A copy would unmap the same pages a second time.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    const std::uint8_t* data { nullptr };
    size_t size { 0 };
};

// The size a pixel file's header gives, reading only the header.
std::optional<std::pair<int, int>> PixelFileSize(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::uint8_t header[PixelFile::HeaderBytes];
    struct stat st { };
    // A file shorter than the header gives a short read and counts as unreadable.
    bool read = fstat(fd, &st) == 0 && pread(fd, header, sizeof header, 0) == ssize_t(sizeof header);
    close(fd);
    if (!read)
        return std::nullopt;
    // The length passed on is that of the whole file, not of the header buffer.
    return PixelFile::ReadSize(header, size_t(st.st_size));
}

// The pixels of a mapped pixel file when it still matches `width` x `height`, else null.
const std::uint8_t* PixelFileRows(const MappedFile& file, int width, int height)
{
    // The texture's size was fixed when it was loaded and the file may have been replaced since.
    // Callers read width * height * 4 bytes from the result, so another size is refused. The
    // pointer is good only while `file` lives.
    auto size = PixelFile::ReadSize(file.data, file.size);
    if (!size || size->first != width || size->second != height)
        return nullptr;
    return file.data + PixelFile::HeaderBytes;
}

// Sets the state of whichever texture is bound to GL_TEXTURE_2D, so the caller binds first.
// `mipmaps` must be true only when the smaller levels exist: with a mipmap filter and missing
// levels the texture is incomplete and does not sample properly.
void ApplySampling(FilterMode filter, WrapMode wrap, bool mipmaps)
{
    GLint mag = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint min = mag;
    if (mipmaps)
        min = filter == FilterMode::Point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    GLint w = wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}
} // namespace

Texture::~Texture() { ReleaseGpu(); }

// A name from an earlier context is forgotten rather than deleted, because the same number may
// belong to another object in the present one. The byte count drops to zero in both cases.
void Texture::ReleaseGpu()
{
    if (glTexture && gl::IsCurrent(generation))
        glDeleteTextures(1, &glTexture);
    glTexture = 0;
    generation = 0;
    SetGpuBytes(0);
}

// Replaces this texture's share of the total for its kind: with a total of 1000 and a share going
// from 400 to 100, the total becomes 700. `renderTarget` has to be settled before the first call,
// or bytes would be added to one total and taken from the other.
void Texture::SetGpuBytes(std::size_t bytes)
{
    std::size_t& total = renderTarget ? targetBytes : pictureBytes;
    total = total - gpuBytes + bytes;
    gpuBytes = bytes;
}

std::size_t Texture::TotalGpuBytes(bool renderTargets) { return renderTargets ? targetBytes : pictureBytes; }

// Only records the choice; GL hears of it at the next Bind, so this works without a context and
// does not upload the pixels again.
void Texture::SetFilter(FilterMode mode)
{
    filter = mode;
    samplingDirty = true;
}

void Texture::SetWrap(WrapMode mode)
{
    wrap = mode;
    samplingDirty = true;
}

// --- Texture2D ---------------------------------------------------------------------------------

Texture2D::Texture2D(int w, int h, TextureFormat f, bool mips)
{
    // Checked before the sizes are cast to size_t, where a negative number would become a huge
    // allocation.
    if (w <= 0 || h <= 0)
        throw std::invalid_argument("Texture size must be positive");
    width = w;
    height = h;
    format = f;
    mipmaps = mips;
    // Just one of the two buffers is filled, chosen by the format. Zeros mean transparent black,
    // or plain black for RGB8.
    if (format == TextureFormat::RGBA16F)
        halfPixels.assign(static_cast<size_t>(w) * h * 4, 0.0f);
    else
        pixels.assign(static_cast<size_t>(w) * h * Channels(), 0);
}

Texture2D::~Texture2D() = default;

std::shared_ptr<Texture2D> Texture2D::Load(std::string_view path)
{
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end())
        return it->second;
    // Only the size is read now: pictures are loaded by the dozen while a scene is built, and most
    // are not on the first frames' screens.
    std::string base(path);
    // The result can be a pixel file or another image, so its extension is looked at below to
    // choose how it is read.
    auto file = Resources::Find(base, PixelFile::Extension);
    if (!file)
        return nullptr; // optional: a missing texture is the caller's business, and not cached
    Source kind = Source::Encoded;
    std::optional<std::pair<int, int>> size;
    if (file->extension() == PixelFile::Extension) {
        // A pixel file whose header does not read gives way to an encoded picture of the same name
        // when there is one.
        size = PixelFileSize(file->string());
        if (size) {
            kind = Source::PixelFile;
        } else if (auto encoded = Resources::Find(base); encoded && encoded->extension() != PixelFile::Extension) {
            Log::Warning("Texture " + base + ": " + file->string() + " does not read, using " + encoded->string());
            file = encoded;
        }
    }
    // The bytes are used here for the size alone and then let go; ReadSourcePixels reads the file
    // again to decode it.
    if (kind == Source::Encoded) {
        auto bytes = Files::ReadText(*file);
        if (bytes)
            size = ImageCodec::ReadSize(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    }
    if (!size) {
        Log::Error("Texture " + base + " is not a readable image");
        return nullptr;
    }
    // Built at 1x1 so the constructor does not allocate the full picture. The real size is then
    // written in and the buffer emptied, since an empty buffer with a source set is what tells
    // ReadSourcePixels that the pixels are still to be read.
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->SetName(base);
    texture->width = size->first;
    texture->height = size->second;
    texture->pixels.clear();
    texture->source = kind;
    texture->sourceFile = file->string();
    // Reached only with a known size, so a picture that failed is tried afresh by the next Load.
    cache.emplace(base, texture);
    return texture;
}

void Texture2D::ReadSourcePixels() const
{
    // Does nothing for pixels made in code or already held, so callers can use it before any
    // access.
    if (source == Source::None || !pixels.empty())
        return;
    bool read = false;
    if (source == Source::PixelFile) {
        MappedFile file(sourceFile);
        if (const std::uint8_t* rows = PixelFileRows(file, width, height)) {
            // Pixel file rows are already bottom row first and are copied without a flip.
            pixels.assign(rows, rows + static_cast<size_t>(width) * height * 4);
            read = true;
        }
    } else if (auto bytes = Files::ReadText(sourceFile)) {
        auto image = ImageCodec::Decode(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
        // Width and Height have already been given out, so a file that now decodes to another size
        // is treated as unreadable.
        if (image && image->Width == width && image->Height == height) {
            pixels = BottomRowFirst(*image);
            read = true;
        }
    }
    if (!read) {
        Log::Error("Texture " + name + " is not a readable image");
        // The zeros give later reads a full-sized buffer, and clearing the source stops the same
        // file from being tried and logged again.
        pixels.assign(static_cast<size_t>(width) * height * 4, 0);
        source = Source::None;
    }
}

// Expects Bind to have bound the texture and set the unpack alignment. The mapping can end on
// return because glTexImage2D has taken its copy of the rows by then.
bool Texture2D::UploadPixelFile()
{
    MappedFile file(sourceFile);
    const std::uint8_t* rows = PixelFileRows(file, width, height);
    if (!rows)
        return false;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows);
    return true;
}

void Texture2D::Detach()
{
    // Must come before the source is cleared: otherwise changing one pixel of a picture not yet
    // read would find an empty buffer.
    ReadSourcePixels();
    source = Source::None;
    sourceFile.clear();
}

// Textures still held elsewhere live on, but a later Load of the same path makes a separate
// object.
void Texture2D::ClearCache() { Cache().clear(); }

std::size_t Texture2D::CachedCpuBytes()
{
    std::size_t bytes = 0;
    // Capacity is counted rather than size, as that is the memory really held; half-float pictures
    // are kept as floats, four bytes a channel.
    for (auto& [path, texture] : Cache())
        bytes += texture->pixels.capacity() + texture->halfPixels.capacity() * sizeof(float);
    return bytes;
}

// Made on the first call and shared by every caller, so a change to its pixel shows wherever it is
// used. It is not in the path cache, and ClearCache leaves it alone.
const std::shared_ptr<Texture2D>& Texture2D::White()
{
    static std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1);
        t->SetPixel(0, 0, glm::vec4(1.0f));
        t->SetName("White");
        return t;
    }();
    return white;
}

const std::shared_ptr<Texture2D>& Texture2D::Black()
{
    static std::shared_ptr<Texture2D> black = [] {
        auto t = std::make_shared<Texture2D>(1, 1);
        // Alpha is 1: opaque black, unlike the transparent pixel a new texture starts with.
        t->SetPixel(0, 0, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        t->SetName("Black");
        return t;
    }();
    return black;
}

bool Texture2D::LoadImage(const std::uint8_t* data, size_t size)
{
    // Decoded before any member changes, which is what keeps the texture intact on bad data.
    auto image = ImageCodec::Decode(data, size);
    if (!image)
        return false;
    source = Source::None;
    sourceFile.clear();
    width = image->Width;
    height = image->Height;
    format = TextureFormat::RGBA8;
    halfPixels.clear();
    pixels = BottomRowFirst(*image);
    // There is a CPU copy again, so a texture that had given up its pixels can be read once more.
    readable = true;
    dirty = true;
    return true;
}

bool Texture2D::TakeImage(Image&& image, bool bottomRowFirst)
{
    const size_t row = static_cast<size_t>(image.Width) * 4;
    if (image.Channels != 4 || image.Width <= 0 || image.Height <= 0
        || image.Pixels.size() != row * static_cast<size_t>(image.Height))
        return false;
    // The flip works in place on the caller's image, so it waits until the checks have passed and
    // a refused image stays as it was.
    if (!bottomRowFirst)
        ImageCodec::FlipRows(image);
    source = Source::None;
    sourceFile.clear();
    width = image.Width;
    height = image.Height;
    format = TextureFormat::RGBA8;
    halfPixels.clear();
    pixels = std::move(image.Pixels);
    readable = true;
    dirty = true;
    return true;
}

// Coordinates outside the picture take the nearest edge pixel: at width 4, x = -1 reads column 0
// and x = 9 reads column 3. RGB8 has no alpha and reports 1.
glm::vec4 Texture2D::GetPixel(int x, int y) const
{
    if (!readable)
        throw std::logic_error("Texture '" + name + "' is not readable");
    ReadSourcePixels();
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    size_t i = (static_cast<size_t>(y) * width + x);
    if (format == TextureFormat::RGBA16F)
        return { halfPixels[i * 4], halfPixels[i * 4 + 1], halfPixels[i * 4 + 2], halfPixels[i * 4 + 3] };
    int n = Channels();
    const std::uint8_t* p = &pixels[i * n];
    return { p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, n == 4 ? p[3] / 255.0f : 1.0f };
}

// Unlike GetPixel, coordinates outside are ignored rather than clamped. Half-float textures keep
// values beyond 0 to 1, while byte formats clamp them. Nothing reaches GL until the next Bind.
void Texture2D::SetPixel(int x, int y, glm::vec4 c)
{
    if (!readable)
        throw std::logic_error("Texture '" + name + "' is not readable");
    Detach();
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    // At width 4, pixel (1, 2) has index 9, so its bytes start at 36 in RGBA8 and at 27 in RGB8.
    size_t i = (static_cast<size_t>(y) * width + x);
    if (format == TextureFormat::RGBA16F) {
        for (int k = 0; k < 4; ++k)
            halfPixels[i * 4 + k] = c[k];
    } else {
        int n = Channels();
        std::uint8_t* p = &pixels[i * n];
        for (int k = 0; k < n; ++k)
            p[k] = ToByte(c[k]);
    }
    dirty = true;
}

void Texture2D::SetRawPixels(std::vector<std::uint8_t> bytes)
{
    // Half-float textures are refused because their contents live in the float buffer. A 2x2 RGB8
    // texture needs exactly 12 bytes, without row padding.
    if (format == TextureFormat::RGBA16F || bytes.size() != static_cast<size_t>(width) * height * Channels())
        throw std::invalid_argument("Pixel data does not match the texture's size and format");
    source = Source::None;
    sourceFile.clear();
    pixels = std::move(bytes);
    readable = true;
    dirty = true;
}

// The old contents are discarded, not scaled: the texture comes back zero-filled in the same
// format, and the GL storage follows at the next Bind.
void Texture2D::Resize(int w, int h)
{
    if (w <= 0 || h <= 0)
        throw std::invalid_argument("Texture size must be positive");
    source = Source::None;
    sourceFile.clear();
    width = w;
    height = h;
    if (format == TextureFormat::RGBA16F)
        halfPixels.assign(static_cast<size_t>(w) * h * 4, 0.0f);
    else
        pixels.assign(static_cast<size_t>(w) * h * Channels(), 0);
    readable = true;
    dirty = true;
}

void Texture2D::Apply(bool makeNoLongerReadable)
{
    dirty = true;
    if (makeNoLongerReadable) {
        // Upload now when we can, so the CPU copy can go; otherwise keep it until first use.
        if (gl::HasContext())
            Bind();
        // Bind clears `dirty` after an upload, so a clear flag here means GL has the pixels and
        // the CPU copy can go.
        if (!dirty) {
            pixels.clear();
            pixels.shrink_to_fit();
            halfPixels.clear();
            readable = false;
        } else {
            // Without a context the pixels stay readable for now, and the Bind that uploads them
            // drops them.
            dropAfterUpload = true;
        }
    }
}

void Texture2D::ReadPixels(int x, int y, int w, int h, int destX, int destY)
{
    if (!readable)
        throw std::logic_error("Texture '" + name + "' is not readable");
    if (!gl::HasContext())
        throw std::logic_error("ReadPixels needs a GL context");
    RenderTexture* source = RenderTexture::Active();
    glBindFramebuffer(GL_FRAMEBUFFER, source ? source->Framebuffer() : 0);
    // Trims the rectangle at this texture's right and top edges: copying 20 columns to destX 90 of
    // a texture 100 wide copies 10.
    w = std::min(w, width - destX);
    h = std::min(h, height - destY);
    if (w <= 0 || h <= 0)
        return;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL also returns the bottom row first, so rows match without a flip. Going through SetPixel
    // converts to this texture's format, detaches it from its file and marks it for upload.
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const std::uint8_t* s = &rgba[(static_cast<size_t>(row) * w + col) * 4];
            SetPixel(destX + col, destY + row, glm::vec4(s[0], s[1], s[2], s[3]) / 255.0f);
        }
}

Image Texture2D::ToImage() const
{
    if (!readable)
        throw std::logic_error("Texture '" + name + "' is not readable");
    ReadSourcePixels();
    Image image;
    image.Width = width;
    image.Height = height;
    image.Channels = format == TextureFormat::RGB8 ? 3 : 4;
    image.Pixels.resize(static_cast<size_t>(width) * height * image.Channels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Turns the rows over: at height 3, texture row 0 lands in image row 2.
            size_t out = (static_cast<size_t>(height - 1 - y) * width + x) * image.Channels;
            if (format == TextureFormat::RGBA16F) {
                // Half-float values are clamped to 0 to 1 here, so brighter values are lost in the
                // image.
                glm::vec4 c = GetPixel(x, y);
                for (int k = 0; k < 4; ++k)
                    image.Pixels[out + k] = ToByte(c[k]);
            } else {
                size_t in = (static_cast<size_t>(y) * width + x) * image.Channels;
                std::copy_n(&pixels[in], image.Channels, &image.Pixels[out]);
            }
        }
    return image;
}

// Throws for a texture that is not readable, as ToImage does.
std::vector<std::uint8_t> Texture2D::EncodeToPNG() const { return ImageCodec::EncodePng(ToImage()); }

unsigned Texture2D::Bind()
{
    std::uint64_t now = gl::Generation();
    // True on first use and after the context was replaced. The old name died with its context, so
    // it is dropped without a delete and everything is uploaded again.
    if (!gl::IsCurrent(generation)) {
        glTexture = 0;
        generation = now;
        glGenTextures(1, &glTexture);
        dirty = true;
        samplingDirty = true;
        if (!readable) {
            // The CPU copy is gone and the context with it: keep drawing as white rather than garbage.
            readable = true;
            Resize(1, 1);
            SetPixel(0, 0, glm::vec4(1.0f));
        }
    }
    glBindTexture(GL_TEXTURE_2D, glTexture);
    if (dirty) {
        // Rows are tightly packed. An RGB8 row 5 pixels wide has 15 bytes, where GL's default
        // alignment of 4 would step 16 and skew the picture.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (format == TextureFormat::RGBA16F) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_FLOAT, halfPixels.data());
        } else if (!(source == Source::PixelFile && pixels.empty() && UploadPixelFile())) {
            // Also the way out for a pixel file that no longer matches: the read fails too, is
            // logged, and leaves a transparent buffer to upload.
            ReadSourcePixels();
            if (format == TextureFormat::RGB8)
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
            else
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        }
        if (mipmaps)
            glGenerateMipmap(GL_TEXTURE_2D);
        std::size_t level = static_cast<size_t>(width) * height * (format == TextureFormat::RGBA16F ? 8 : 4);
        // The smaller levels add about a third (1/4 + 1/16 + ...): 256x256 RGBA8 is 262144 bytes,
        // or 349525 with mipmaps.
        SetGpuBytes(mipmaps ? level + level / 3 : level);
        dirty = false;
        samplingDirty = true;
        if (source != Source::None) {
            // The file still holds them: a later read reads it again.
            pixels.clear();
            pixels.shrink_to_fit();
        }
        // Carries out the drop that Apply had to put off.
        if (dropAfterUpload) {
            pixels.clear();
            pixels.shrink_to_fit();
            halfPixels.clear();
            readable = false;
            dropAfterUpload = false;
        }
    }
    if (samplingDirty) {
        ApplySampling(filter, wrap, mipmaps);
        samplingDirty = false;
    }
    return glTexture;
}

// --- RenderTexture -----------------------------------------------------------------------------

RenderTexture::RenderTexture(int w, int h, int depth, TextureFormat f)
{
    if (w <= 0 || h <= 0)
        throw std::invalid_argument("Render texture size must be positive");
    // RGB8 is turned into RGBA8, which Format() then reports, leaving CreateGpu two formats to
    // handle.
    if (f == TextureFormat::RGB8)
        f = TextureFormat::RGBA8;
    width = w;
    height = h;
    // Any positive request becomes 24 bits, so asking for 16 gives 24.
    depthBits = depth > 0 ? 24 : 0;
    format = f;
    created = true;
    // Sends this texture's bytes to the render target total.
    renderTarget = true;
}

RenderTexture::~RenderTexture()
{
    // Keeps ReadPixels from following a pointer to a destroyed target.
    if (active == this)
        active = nullptr;
    Release();
}

void RenderTexture::Release()
{
    if (gl::IsCurrent(generation)) {
        if (glFramebuffer)
            glDeleteFramebuffers(1, &glFramebuffer);
        if (glDepth)
            glDeleteRenderbuffers(1, &glDepth);
    }
    glFramebuffer = 0;
    glDepth = 0;
    // Comes last because it resets `generation`, which the check above needs to decide whether the
    // framebuffer and depth buffer can be deleted.
    ReleaseGpu();
}

void RenderTexture::CreateGpu()
{
    // Creation can happen in the middle of drawing into another target (a material samples this
    // one first): keep that target bound.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    generation = gl::Generation();
    glGenTextures(1, &glTexture);
    glBindTexture(GL_TEXTURE_2D, glTexture);
    // The null pointer reserves storage only; the contents are undefined until something is drawn
    // or cleared.
    if (format == TextureFormat::RGBA16F)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, so the mipmap filters are ruled out.
    ApplySampling(filter, wrap, false);
    samplingDirty = false;
    glGenFramebuffers(1, &glFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, glFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glTexture, 0);
    if (depthBits > 0) {
        glGenRenderbuffers(1, &glDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, glDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, glDepth);
    }
    // Colour takes 8 or 4 bytes a pixel and depth 4 more: a 100x100 RGBA16F target with depth
    // counts as 120000.
    SetGpuBytes(
        static_cast<size_t>(width) * height * ((format == TextureFormat::RGBA16F ? 8 : 4) + (depthBits > 0 ? 4 : 0)));
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Render texture '" + name + "' could not be completed");
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

unsigned RenderTexture::Framebuffer()
{
    created = true;
    if (!gl::IsCurrent(generation)) {
        // Names left from a lost context mean nothing in this one, so they are cleared without
        // being deleted.
        glTexture = glFramebuffer = glDepth = 0;
        CreateGpu();
    }
    return glFramebuffer;
}

unsigned RenderTexture::Bind()
{
    // Called for its side effect: it creates the texture when needed. CreateGpu applies the
    // sampling itself, so the check below matters only for later changes.
    Framebuffer();
    glBindTexture(GL_TEXTURE_2D, glTexture);
    if (samplingDirty) {
        ApplySampling(filter, wrap, false);
        samplingDirty = false;
    }
    return glTexture;
}

} // namespace engine
