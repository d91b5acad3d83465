/*
 * Checks that ReadFileText returns a file's exact bytes, whatever its size, and returns false for
 * a missing file or a folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/FileText.h"

using namespace Engine;

namespace {

struct TempFolder {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("stackslice-filetext-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    TempFolder() { std::filesystem::create_directories(root); }
    ~TempFolder() { std::filesystem::remove_all(root); }
};

}  // namespace

TEST(FileText, ReadsWholeFilesOfEverySizeAndRefusesWhatCannotBeRead) {
    TempFolder folder;
    std::string big;
    // Counts upwards until the text passes 200000 bytes. As the numbers keep changing, a part that
    // is lost, repeated or out of place shows up in the comparison.
    for (int i = 0; big.size() < 200000; ++i) big += std::to_string(i) + (i % 7 ? ',' : '\n');
    // The length of 10 is given because a plain C string would end at the nul, after three
    // characters.
    const std::string cases[] = {"", "x", "{\"a\": 1}\n", std::string("nul\0inside", 10), big};
    int n = 0;
    for (const std::string& text : cases) {
        const auto file = folder.root / ("f" + std::to_string(n++));
        std::ofstream(file, std::ios::binary) << text;
        // Filled beforehand to show that the read replaces the old text, also when the file is
        // empty.
        std::string out = "left over";
        ASSERT_TRUE(ReadFileText(file, out)) << file;
        EXPECT_EQ(out, text) << file;
    }
    // A file whose size the system gives as 0 is still read to its end.
    std::string status;
    ASSERT_TRUE(ReadFileText("/proc/self/status", status));
    EXPECT_NE(status.find("\nPid:"), std::string::npos) << status;
    EXPECT_EQ(status.back(), '\n');

    std::string out;
    EXPECT_FALSE(ReadFileText(folder.root / "missing.json", out));
    EXPECT_FALSE(ReadFileText(folder.root, out)) << "a folder";
}
