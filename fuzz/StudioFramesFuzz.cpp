// The packed studio-opening resource. The split is taken exactly when the header's lengths are
// all positive and add up to the rest of the resource, and then every frame lies inside it, in
// order, each as long as its header says.
#include "fuzz/FuzzCheck.h"
#include "interface/StudioFrames.h"

#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> bytes(data, size);
    auto offsets = StudioFrames::Split(bytes);

    bool valid = size > StudioFrames::HeaderBytes && size <= std::size_t(std::numeric_limits<int>::max());
    std::uint64_t total = StudioFrames::HeaderBytes;
    for (int k = 0; valid && k < StudioFrames::Count; ++k) {
        std::uint32_t length = 0;
        for (int i = 3; i >= 0; --i)
            length = (length << 8) | data[4 * k + i];
        valid = length > 0 && length <= std::uint32_t(std::numeric_limits<std::int32_t>::max());
        total += length;
    }
    valid = valid && total == size;
    FUZZ_REQUIRE(offsets.has_value() == valid, "the split took a resource it must refuse, or the reverse");
    if (!offsets)
        return 0;

    const auto& o = *offsets;
    FUZZ_REQUIRE(o[0] == int(StudioFrames::HeaderBytes) && o[StudioFrames::Count] == int(size), "frames not bounded");
    for (int k = 0; k < StudioFrames::Count; ++k) {
        std::uint32_t length = 0;
        for (int i = 3; i >= 0; --i)
            length = (length << 8) | data[4 * k + i];
        FUZZ_REQUIRE(o[k + 1] - o[k] == int(length), "a frame's span is not its header's length");
    }
    return 0;
}
