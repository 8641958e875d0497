#include "centre/ClosingNotifier.h"

#include "LockedNotifier.h"

#include <gtest/gtest.h>

namespace brontel {
namespace {

TEST(ClosingNotifier, ForwardsUntilClosingThenAnswersAtOnce)
{
    test::LockedNotifier target;
    std::atomic<bool> closing {false};
    ClosingNotifier notifier(target, closing);

    notifier.Error("t", "before");
    EXPECT_TRUE(notifier.AskOkCancel("t", "asked"));
    EXPECT_EQ(target.Messages().size(), 2u);

    closing = true;
    testing::internal::CaptureStderr();
    notifier.Error("t", "link lost");
    notifier.Information("t", "done");
    EXPECT_FALSE(notifier.AskOkCancel("t", "close anyway?"));
    const std::string written = testing::internal::GetCapturedStderr();
    // Not lost: written where nobody has to answer.
    EXPECT_NE(written.find("link lost"), std::string::npos);
    EXPECT_NE(written.find("close anyway?"), std::string::npos);
    EXPECT_EQ(target.Messages().size(), 2u);
}

} // namespace
} // namespace brontel
