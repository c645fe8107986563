#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// Puts the world back before every test and after it (the fixture is gone by
// then), so no test sees what another one left.
class WorldReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { resetTestWorld(); }
    void OnTestEnd(const ::testing::TestInfo&) override { resetTestWorld(); }
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new WorldReset);
    return RUN_ALL_TESTS();
}
