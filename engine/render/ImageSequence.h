#pragma once
// A sequence of encoded images (PNG or JPEG frames packed in one buffer) decoded ahead of the one
// being shown, on a worker thread of its own, so the frame loop only takes finished pixels. The
// worker keeps at most `ahead` decoded frames waiting and follows the frames asked for: asking
// for a later frame drops the ones before it. Frames are asked for in order (a jump forward
// skips, a step back is refused).
#include "engine/render/Image.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class ImageSequence {
public:
    // Frame k is bytes[frames[k].first, frames[k].second); a span that does not lie inside
    // `bytes` is a frame that does not decode. The worker starts at frame `first`. With
    // `bottomRowFirst` the worker also turns the rows into the order textures keep.
    ImageSequence(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
        std::vector<std::pair<std::size_t, std::size_t>> frames, int ahead, int first = 0, bool bottomRowFirst = false);
    // Stops the worker (waiting for the frame it is decoding) and drops what it holds.
    ~ImageSequence();
    ImageSequence(const ImageSequence&) = delete;
    ImageSequence& operator=(const ImageSequence&) = delete;

    int Count() const { return static_cast<int>(frames.size()); }
    // Frame `index` decoded (RGBA8, top row first unless asked otherwise), waiting for the worker when it is not done
    // yet; nothing when it is not an image, when `index` is out of range, or when it is before a
    // frame already taken.
    std::optional<Image> Take(int index);
    // Frames decoded and not yet taken.
    int Waiting() const;

private:
    void Work();

    const std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    const std::vector<std::pair<std::size_t, std::size_t>> frames;
    const int ahead;
    const bool flip;
    mutable std::mutex mutex;
    std::condition_variable changed;
    // Decoded frames not yet taken, by index; nothing for a frame that did not decode.
    std::map<int, std::optional<Image>> done;
    int wanted { 0 }; // the first frame still to be taken
    int next { 0 }; // the next frame the worker decodes
    bool stopping { false };
    std::thread worker;
};

} // namespace engine
