// A temporary folder of one test's own. ctest runs tests side by side, and under node every
// process has the same id, so the test's name keeps two tests of one suite apart.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

inline std::filesystem::path TempDirFor(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + "-" + std::to_string(::getpid());
    if (info) name += std::string("-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';  // parameterised tests' names
    }
    return std::filesystem::temp_directory_path() / name;
}

}  // namespace testing_support
