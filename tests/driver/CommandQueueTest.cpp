#include "driver/CommandQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace brontel;

TEST(CommandQueue, FifoAndSixthDropped)
{
    CommandQueue q;
    for (uint8_t c = 1; c <= 5; ++c)
        EXPECT_EQ(q.QueueCommand(c), 0);
    EXPECT_EQ(q.QueueCommand(6), -1);
    for (uint8_t c = 1; c <= 5; ++c)
        EXPECT_EQ(q.Take(), c);
    EXPECT_EQ(q.Take(), std::nullopt);
}

TEST(CommandQueue, WrapsAroundTheRing)
{
    CommandQueue q;
    for (int round = 0; round < 7; ++round) {
        EXPECT_EQ(q.QueueCommand(uint8_t(round)), 0);
        EXPECT_EQ(q.QueueCommand(uint8_t(round + 100)), 0);
        EXPECT_EQ(q.Take(), round);
        EXPECT_EQ(q.Take(), round + 100);
    }
    EXPECT_EQ(q.Count(), 0);
}

TEST(CommandQueue, ProducerAndConsumerThreadsLoseNothingButDrops)
{
    CommandQueue q;
    constexpr int kCommands = 20000;
    int accepted = 0;
    std::vector<uint8_t> taken;
    std::thread producer([&] {
        for (int i = 0; i < kCommands; ++i)
            if (q.QueueCommand(uint8_t(i % 14 + 1)) == 0)
                ++accepted;
    });
    std::thread consumer([&] {
        for (int i = 0; i < kCommands * 4; ++i)
            if (auto c = q.Take())
                taken.push_back(*c);
    });
    producer.join();
    consumer.join();
    while (auto c = q.Take())
        taken.push_back(*c);
    EXPECT_EQ(int(taken.size()), accepted);
}
