#include "Program.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the cases needs no host, and may happen where there is no display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    TProgram program(argc, argv);
    return RUN_ALL_TESTS();
}
