// The wrapping queue against std::deque as the model: the same pushes and pops in patterns that
// wrap, grow while wrapped and empty out, and a steady push-one-pop-one run that keeps its storage.
#include "engine/core/RingQueue.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

TEST(RingQueueTest, MatchesADequeThroughWrapsAndGrowth)
{
    struct Case {
        const char* Name;
        std::string Steps; // 'p' push the next number, 'o' pop the oldest, 'c' clear
    };
    const std::vector<Case> cases {
        { "fill past the first capacity", std::string(20, 'p') },
        { "wrap, then grow while wrapped", std::string(6, 'p') + "oooo" + std::string(10, 'p') },
        { "empty out and start again", "pppooo" + std::string(9, 'p') + "ooooo" },
        { "clear keeps working", std::string(12, 'p') + "c" + "ppop" },
        { "alternate", "pppopopopopopopopopoppppppppppoooo" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::RingQueue<int> queue;
        std::deque<int> model;
        int next = 0;
        for (char step : c.Steps) {
            if (step == 'p') {
                queue.push_back(next);
                model.push_back(next++);
            } else if (step == 'o') {
                queue.pop_front();
                model.pop_front();
            } else {
                queue.clear();
                model.clear();
            }
            ASSERT_EQ(queue.size(), model.size());
            ASSERT_EQ(queue.empty(), model.empty());
            for (std::size_t i = 0; i < model.size(); ++i)
                ASSERT_EQ(queue[i], model[i]) << "element " << i;
            if (!model.empty()) {
                EXPECT_EQ(queue.front(), model.front());
                EXPECT_EQ(queue.back(), model.back());
            }
        }
    }
}

TEST(RingQueueTest, ASteadyLengthReusesItsStorage)
{
    engine::RingQueue<int> queue;
    for (int i = 0; i < 30; ++i)
        queue.push_back(i);
    const std::size_t capacity = queue.capacity();
    for (int i = 30; i < 10000; ++i) {
        queue.push_back(i);
        queue.pop_front();
    }
    EXPECT_EQ(queue.capacity(), capacity);
    EXPECT_EQ(queue.size(), 30u);
    EXPECT_EQ(queue.front(), 9970);
    EXPECT_EQ(queue.back(), 9999);
}

} // namespace
