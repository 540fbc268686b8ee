#pragma once
// The asset generator's registry. Each asset family lives in its own source file and registers
// one function that writes its files under the output root, e.g.
//   static assetgen::Family audio("audio", &GenerateAudio);
// Every generator is deterministic: the same build writes the same bytes.
#include <filesystem>

namespace assetgen {

using Generator = void (*)(const std::filesystem::path& outRoot);

struct Family {
    Family(const char* name, Generator generator);
};

} // namespace assetgen
