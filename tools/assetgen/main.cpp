// Writes every generated resource into the folder named by the first argument.
#include "tools/assetgen/AssetGen.h"

#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

static std::vector<std::pair<const char*, Generator>>& Families()
{
    static std::vector<std::pair<const char*, Generator>> families;
    return families;
}

Family::Family(const char* name, Generator generator) { Families().emplace_back(name, generator); }

} // namespace assetgen

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 1;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    for (auto& [name, generate] : assetgen::Families()) {
        try {
            generate(out);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "assetgen: %s failed: %s\n", name, e.what());
            return 1;
        }
    }
    return 0;
}
