#include "Program.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    TProgram program(argc, argv);
    return RUN_ALL_TESTS();
}
