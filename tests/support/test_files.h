#pragma once
// Names for a test's own scratch files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace twtest {

// "PREFIX<pid>-<test name>" under the temporary folder. A parameterised test's name holds a '/'
// ("Case/3"), which would make its file a folder's child and leave the folder behind: it becomes '_'.
inline std::string scratchName(const std::string& prefix) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return std::string(::testing::TempDir()) + prefix + std::to_string(::getpid()) + "-" + name;
}

}  // namespace twtest
