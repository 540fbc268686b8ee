/*
 * Splits an absolute URI into its parts through curl's URL handle and answers questions about
 * them. Parse copies each part out as text, lower-cases scheme and host and fills in what is
 * missing; the later methods work on those stored fields and do not call curl again. DefaultPort
 * is shared by EffectivePort and Authority, which both treat a negative Port as not written.
 * EscapeData stands apart and needs no parsed URI.
 */
#include "engine/net/Uri.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine {

namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// Passing 0 as the flags leaves percent-escapes undecoded and makes an absent port an error, not a
// default. curl allocates the text, so it is copied and then released with curl_free.
std::optional<std::string> Part(CURLU* url, CURLUPart part)
{
    char* value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK || !value)
        return std::nullopt;
    std::string text(value);
    curl_free(value);
    return text;
}

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

int DefaultPort(std::string_view scheme)
{
    if (scheme == "http" || scheme == "ws")
        return 80;
    if (scheme == "https" || scheme == "wss")
        return 443;
    return -1;
}

} // namespace

std::optional<Uri> Uri::Parse(std::string_view text)
{
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url)
        return std::nullopt;
    // curl would read some control characters and spaces loosely; a URI has
    // none.
    if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; }))
        return std::nullopt;
    // The check above also refuses a zero byte, so c_str() hands curl the whole text and not a
    // shortened one.
    std::string owned(text);
    if (curl_url_set(url.get(), CURLUPART_URL, owned.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    Uri uri;
    auto scheme = Part(url.get(), CURLUPART_SCHEME);
    auto host = Part(url.get(), CURLUPART_HOST);
    if (!scheme || !host || host->empty())
        return std::nullopt;
    uri.Scheme = Lower(*scheme);
    uri.Host = Lower(*host);
    if (auto user = Part(url.get(), CURLUPART_USER)) {
        uri.User = *user;
        if (auto password = Part(url.get(), CURLUPART_PASSWORD))
            uri.User += ":" + *password;
    } else if (auto password = Part(url.get(), CURLUPART_PASSWORD)) {
        uri.User = ":" + *password;
    }
    if (auto port = Part(url.get(), CURLUPART_PORT))
        uri.Port = std::stoi(*port); // curl has checked it is 0..65535
    uri.Path = Part(url.get(), CURLUPART_PATH).value_or("/");
    if (uri.Path.empty())
        uri.Path = "/";
    uri.Query = Part(url.get(), CURLUPART_QUERY).value_or("");
    uri.Fragment = Part(url.get(), CURLUPART_FRAGMENT).value_or("");
    return uri;
}

int Uri::EffectivePort() const { return Port >= 0 ? Port : DefaultPort(Scheme); }

std::string Uri::Authority() const
{
    std::string text = Scheme + "://" + Host;
    if (Port >= 0 && Port != DefaultPort(Scheme))
        text += ":" + std::to_string(Port);
    return text;
}

bool Uri::IsLoopback() const
{
    if (Host == "localhost" || Host == "[::1]")
        return true;
    // 127.0.0.0/8 written as a dotted quad.
    if (!Host.starts_with("127."))
        return false;
    int parts = 0;
    size_t start = 0;
    while (start <= Host.size()) {
        size_t end = Host.find('.', start);
        if (end == std::string::npos)
            end = Host.size();
        std::string_view piece(Host.data() + start, end - start);
        if (piece.empty() || piece.size() > 3
            || !std::all_of(piece.begin(), piece.end(), [](unsigned char c) { return std::isdigit(c); })
            || std::stoi(std::string(piece)) > 255)
            return false;
        ++parts;
        start = end + 1;
    }
    return parts == 4;
}

std::string Uri::EscapeData(std::string_view value)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // Bytes are taken as unsigned so that the shift gives an index from 0 to 15: 0xE9 gives 14 and
    // 9, written as "%E9".
    for (unsigned char c : value) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
            || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace engine
