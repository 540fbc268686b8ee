/*
 * Finds the data folder, reads whole files and replaces files so that readers see either the old
 * or the new content. Both read functions share ReadAll and report failure as an empty optional,
 * while WriteAtomic throws. WriteAtomic depends on its order: write a temp file, flush it, rename
 * it over the target, then flush the directory.
 */
#include "engine/core/Files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

fs::path Files::DataFolder()
{
    fs::path folder;
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* over = std::getenv("VEXO_DATA_DIR"); over && *over) {
        folder = over;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        folder = fs::path(xdg) / "vexo";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = fs::path(home) / ".local" / "share" / "vexo";
    } else {
        folder = fs::current_path() / ".vexo-data";
    }
    // The error is collected but not reported: the path is returned even if the folder could not
    // be created.
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        ::chmod(folder.c_str(), 0700);
    }
    return folder;
}

namespace {
// The whole file in one buffer sized from its length, read until the end (a file may still
// change size while it is read); nothing when it cannot be opened or read.
template <typename Buffer> std::optional<Buffer> ReadAll(const fs::path& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st { };
    size_t expected = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    Buffer out;
    // For a 100-byte file the buffer holds 101: one read fills 100, the next returns 0 into the
    // spare byte, and the loop ends without growing.
    out.resize(expected + 1); // one spare byte: reaching it means the file grew, or is not a plain file
    size_t filled = 0;
    for (;;) {
        // Must grow before reading, because a read of zero bytes returns 0 and would look like the
        // end of the file. An expected size of 0 goes from 1 byte to 4098.
        if (filled == out.size())
            out.resize(out.size() * 2 + 4096);
        ssize_t n = ::read(fd, out.data() + filled, out.size() - filled);
        // A signal interrupted the read before any data arrived, so it is simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        filled += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(filled);
    return out;
}
} // namespace

std::optional<std::string> Files::ReadText(const fs::path& path) { return ReadAll<std::string>(path); }

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const fs::path& path)
{
    return ReadAll<std::vector<std::uint8_t>>(path);
}

void Files::WriteAtomic(const fs::path& path, std::string_view bytes, unsigned mode)
{
    std::error_code ec;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ec);
    // The temp file sits beside the target because a rename cannot cross file systems; the process
    // id keeps two processes from sharing one.
    fs::path temp = path;
    temp += ".tmp-" + std::to_string(::getpid());
    // The umask can remove bits from the mode given here; the fchmod that follows applies it
    // exactly.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        throw std::runtime_error("Cannot write " + temp.string() + ": " + std::strerror(errno));
    ::fchmod(fd, mode);
    size_t written = 0;
    // A write may take only part of the bytes, so the loop continues from what was accepted.
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Saved first, as the cleanup calls may overwrite errno.
            int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            throw std::runtime_error("Cannot write " + temp.string() + ": " + std::strerror(err));
        }
        written += size_t(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        throw std::runtime_error("Cannot flush " + temp.string() + ": " + std::strerror(err));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        throw std::runtime_error("Cannot replace " + path.string() + ": " + std::strerror(err));
    }
    // Make the rename itself durable.
    if (path.has_parent_path()) {
        int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // Failing to open the directory is not an error, since the new file is already in place.
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
}

std::optional<fs::path> Files::KeepAside(const fs::path& path)
{
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = path;
        aside += ".corrupt-" + std::to_string(n);
        if (fs::exists(aside, ec))
            continue;
        // A missing source also ends here, as a failed rename and an empty result.
        fs::rename(path, aside, ec);
        if (ec)
            return std::nullopt;
        return aside;
    }
    return std::nullopt;
}

} // namespace engine
