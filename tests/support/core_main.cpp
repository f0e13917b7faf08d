// Core tests run against a private home so nothing touches the user's files.
#include <gtest/gtest.h>

#include "support/core/TestEnvironment.hpp"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    vornabel::test::isolateUserFolders();
    return RUN_ALL_TESTS();
}
