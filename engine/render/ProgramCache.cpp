/*
 * Turns linked GL programs into files and back. Load hashes the driver strings and both sources
 * into a key, opens the file that key names, checks header and payload before the driver sees
 * them, and returns a program or 0. Store builds the same key, puts the same header in front of
 * the driver's binary and writes both to disk. The two must agree on one byte layout, written by
 * Put and read by Get. Load, Store and PrepareForStore need a current GL context, and all calls
 * share one set of counters.
 */
#include "engine/render/ProgramCache.h"

#include <epoxy/gl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::gl {

namespace fs = std::filesystem;

namespace {
ProgramCache::Counts counts;

constexpr char Magic[4] = { 'V', 'X', 'P', 'B' };
// Raise this when the header layout changes: Load then rejects older entries, and the next Store
// for the same key replaces them.
constexpr std::uint32_t FormatVersion = 1;
// magic, version, key check (8), binary format, binary length, binary checksum (8)
constexpr size_t HeaderBytes = 4 + 4 + 8 + 4 + 4 + 8;

// FNV-1a with the running hash passed in, so pieces can be chained: the result of one call is the
// start value of the next.
std::uint64_t Fnv(std::string_view bytes, std::uint64_t hash)
{
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string GlString(GLenum name)
{
    const GLubyte* s = glGetString(name);
    // glGetString returns null on an error, and a std::string must not be built from null.
    return s ? reinterpret_cast<const char*>(s) : "";
}

struct Key {
    std::uint64_t file; // names the entry
    std::uint64_t check; // stored inside it: a second, independent hash of the same key
};

Key MakeKey(const std::string& vertex, const std::string& fragment)
{
    std::string driver = GlString(GL_VENDOR) + '\n' + GlString(GL_RENDERER) + '\n' + GlString(GL_VERSION) + '\n';
    auto hash = [&](std::uint64_t seed) {
        std::uint64_t h = Fnv(driver, seed);
        h = Fnv(vertex, h);
        // The zero byte marks the end of the vertex source. Without it the pairs "ab", "c" and
        // "a", "bc" would hash alike.
        h = Fnv(std::string_view("\0", 1), h);
        return Fnv(fragment, h);
    };
    return { hash(0xcbf29ce484222325ull), hash(0x84222325cbf29ce4ull) };
}

fs::path EntryPath(const Key& key)
{
    char name[32];
    // Sixteen hex digits, ".bin" and the closing NUL take 21 of the 32 bytes.
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key.file));
    return ProgramCache::Folder() / name;
}

// Lowest byte first, whatever the host's byte order: a value of 0x0102 in 4 bytes is appended as
// 02 01 00 00.
void Put(std::string& out, std::uint64_t v, int bytes)
{
    for (int b = 0; b < bytes; ++b)
        out.push_back(static_cast<char>((v >> (8 * b)) & 0xFFu));
}

// Reverses Put. The caller must know that at + bytes lies within `in`. The cast to unsigned char
// keeps a byte such as 0x80 from spreading its sign into the higher bits.
std::uint64_t Get(const std::string& in, size_t at, int bytes)
{
    std::uint64_t v = 0;
    for (int b = 0; b < bytes; ++b)
        v |= std::uint64_t(static_cast<unsigned char>(in[at + size_t(b)])) << (8 * b);
    return v;
}
} // namespace

fs::path ProgramCache::Folder()
{
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // Only an absolute path counts; an unset, empty or relative value falls through to HOME.
    if (xdg && *xdg == '/')
        return fs::path(xdg) / "vexo" / "programs";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / ".cache" / "vexo" / "programs";
}

bool ProgramCache::Available()
{
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

unsigned ProgramCache::Load(const std::string& vertex, const std::string& fragment)
{
    Key key = MakeKey(vertex, fragment);
    std::ifstream in(EntryPath(key), std::ios::binary);
    // A plain miss, not counted as Rejected.
    if (!in)
        return 0;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto reject = [] {
        ++counts.Rejected;
        return 0u;
    };
    // The size test has to come first, because the reads here and below use fixed offsets up to
    // byte 32.
    if (bytes.size() < HeaderBytes || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0
        || Get(bytes, 4, 4) != FormatVersion || Get(bytes, 8, 8) != key.check)
        return reject();
    auto format = static_cast<GLenum>(Get(bytes, 16, 4));
    auto length = static_cast<size_t>(Get(bytes, 20, 4));
    // A length field of 1000 demands a file of exactly 32 + 1000 = 1032 bytes, so a cut or padded
    // entry fails before its checksum is computed.
    if (length == 0 || bytes.size() != HeaderBytes + length
        || Fnv(std::string_view(bytes).substr(HeaderBytes), 0xcbf29ce484222325ull) != Get(bytes, 24, 8))
        return reject();
    // Errors left by earlier calls are not this load's (a bounded drain: a lost context may
    // report one for ever).
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) { }
    GLuint program = glCreateProgram();
    glProgramBinary(program, format, bytes.data() + HeaderBytes, static_cast<GLsizei>(length));
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (glGetError() != GL_NO_ERROR || !linked) {
        // The driver refuses it (updated since, or the bytes are not its own): compile instead.
        glDeleteProgram(program);
        return reject();
    }
    ++counts.Loaded;
    return program;
}

void ProgramCache::PrepareForStore(unsigned program)
{
    // The driver reads the hint at link time, so setting it after glLinkProgram would change
    // nothing until the next link.
    glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void ProgramCache::Store(unsigned program, const std::string& vertex, const std::string& fragment)
{
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0)
        return;
    std::vector<char> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0)
        return;
    Key key = MakeKey(vertex, fragment);
    // Uses the count the driver wrote, not the length it announced, so the length field and
    // checksum cover real bytes only.
    std::string_view body(binary.data(), static_cast<size_t>(written));
    std::string bytes(Magic, sizeof Magic);
    Put(bytes, FormatVersion, 4);
    Put(bytes, key.check, 8);
    Put(bytes, format, 4);
    Put(bytes, body.size(), 4);
    Put(bytes, Fnv(body, 0xcbf29ce484222325ull), 8);
    bytes.append(body);
    // A cache needs no flush to disk: a torn entry fails its checksum and is compiled again. It
    // is written beside its place and renamed, so a reader never sees half of it.
    std::error_code ec;
    fs::path path = EntryPath(key);
    // A failure needs no test here: the temporary file then cannot be opened, and the check after
    // the write returns.
    fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    // The process id keeps two processes that store the same entry out of each other's file.
    // Staying in the same folder keeps the rename within one directory.
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            fs::remove(temp, ec);
            return;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return;
    }
    ++counts.Stored;
}

const ProgramCache::Counts& ProgramCache::Stats() { return counts; }

void ProgramCache::ResetStats() { counts = {}; }

} // namespace engine::gl
