/*
 * Decodes frames on one worker thread while Take hands them out in order. `mutex` guards `done`,
 * `wanted`, `next` and `stopping`, and `changed` wakes both sides.
 */
#include "engine/render/ImageSequence.h"

#include <algorithm>

namespace engine {

ImageSequence::ImageSequence(std::shared_ptr<const std::vector<std::uint8_t>> packed,
    std::vector<std::pair<std::size_t, std::size_t>> spans, int framesAhead, int first, bool bottomRowFirst)
    : bytes(std::move(packed))
    , frames(std::move(spans))
    , ahead(std::max(framesAhead, 1))
    , flip(bottomRowFirst)
    , wanted(std::max(first, 0))
    , next(wanted)
{
    worker = std::thread([this] { Work(); });
}

ImageSequence::~ImageSequence()
{
    {
        std::lock_guard lock(mutex);
        // Set under the lock, so the worker cannot miss it between its test and its wait.
        stopping = true;
    }
    changed.notify_all();
    worker.join();
}

void ImageSequence::Work()
{
    std::unique_lock lock(mutex);
    while (!stopping) {
        next = std::max(next, wanted);
        // With `wanted` 5 and `ahead` 3, frames 5 to 7 are decoded, then the worker sleeps until
        // Take moves on.
        if (next >= Count() || next - wanted >= ahead) {
            changed.wait(lock);
            continue;
        }
        const int index = next++;
        lock.unlock();
        const auto [begin, end] = frames[std::size_t(index)];
        std::optional<Image> image;
        // A bad span leaves `image` empty, yet it is still stored, otherwise Take would wait
        // forever.
        if (bytes && begin < end && end <= bytes->size())
            image = ImageCodec::Decode(bytes->data() + begin, end - begin);
        if (image && flip)
            ImageCodec::FlipRows(*image);
        lock.lock();
        // A frame the player has moved past while it was decoded is not kept.
        if (index >= wanted)
            done.emplace(index, std::move(image));
        changed.notify_all();
    }
}

std::optional<Image> ImageSequence::Take(int index)
{
    std::unique_lock lock(mutex);
    if (index < wanted || index >= Count())
        return std::nullopt;
    done.erase(done.begin(), done.lower_bound(index));
    // Moved before waiting, so that the worker's window includes this frame.
    wanted = index;
    changed.notify_all();
    changed.wait(lock, [&] { return done.count(index) != 0; });
    auto node = done.extract(index);
    wanted = index + 1;
    changed.notify_all();
    return std::move(node.mapped());
}

int ImageSequence::Waiting() const
{
    std::lock_guard lock(mutex);
    return static_cast<int>(done.size());
}

} // namespace engine
