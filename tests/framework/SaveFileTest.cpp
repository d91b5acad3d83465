/*
 * Runs SaveFile against real files in a world's data folder and compares contents, full folder
 * listings and exact error texts. Reading is tested on files that must be refused and on one that
 * just fits. Writing goes to a temporary file that is then renamed over the target, and a hook
 * between those two steps lets a test start a second save there. Moving a damaged file aside,
 * sweeping up old temporary files and notifying the backend are checked through what is left in
 * the folder and through the backend's counter.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/testing/World.h"
#include "framework/SaveFile.h"

using Varrow::SaveFile;
using Varrow::SaveFileError;

namespace {

// The temporary folder of a headless world.
struct Folder {
    // The listings are compared whole, so the data folder has to start empty; tests that loop over
    // cases build a new Folder for each case.
    Engine::Testing::World world;
    std::filesystem::path Path(const std::string& name) const { return world.DataDir() / name; }
    // A file that cannot be opened gives an empty string, just like an empty file, so an absent
    // file has to be shown through Names() instead.
    std::string Bytes(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Put(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary, destroyed at the end of the statement, so the bytes are
        // flushed and the file closed before the caller goes on. An existing file is truncated
        // first.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        // Directory iteration has no defined order, hence the sort below before lists are
        // compared.
        for (const auto& e : std::filesystem::directory_iterator(world.DataDir())) out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }
};

using Names = std::vector<std::string>;

}  // namespace

// In each case `make` puts one kind of obstacle at the path, and ReadText must throw with the
// matching reason. The FIFO and the device link are also a test of order: the type has to be
// checked before any read, or the test would hang or fill memory rather than fail.
TEST(SaveFile, ReadRefusesWhatIsNotARegularFileOrTooLargeAtOnce) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    } cases[] = {
        {"a FIFO (would block for ever)", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "it is not a regular file"},
        {"a link to /dev/zero (would read until memory runs out)",
         [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }, "it is not a regular file"},
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, "it is not a regular file"},
        {"one byte over the cap",
         [](const auto& p) { std::ofstream(p, std::ios::binary) << std::string(SaveFile::MaxFileSize + 1, ' '); },
         "it is larger than the 4194304 bytes a save file may have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        const auto path = f.Path("perstData.txt");
        c.make(path);
        try {
            SaveFile::ReadText(path);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no exception";
        } catch (const SaveFileError& e) {
            EXPECT_EQ(std::string(e.what()), "cannot read " + path.string() + ": " + c.reason);
        }
    }
    // A file of exactly the cap is read, also through a link.
    Folder f;
    // The mark takes 3 bytes and the filling 4194304 - 3, so the file is 4194304 bytes, exactly
    // the cap. The text comes back without the mark, 4194301 bytes long, which shows that the
    // limit applies to the bytes on disk and not to the returned text.
    std::string big(SaveFile::ByteOrderMark);
    big.append(SaveFile::MaxFileSize - 3, ' ');
    f.Put("big", big);
    std::filesystem::create_symlink(f.Path("big"), f.Path("link"));
    EXPECT_EQ(SaveFile::ReadText(f.Path("link")).size(), SaveFile::MaxFileSize - 3) << "without the mark";
}

TEST(SaveFile, WriteNeverFollowsALinkAtATemporaryName) {
    Folder f;
    f.Put("victim", "keep me");
    // Where an earlier version put its temporary file.
    std::filesystem::create_symlink(f.Path("victim"), f.Path("perstData.txt.tmp"));
    // If the save opened the fixed name ending in ".tmp", its bytes would go through the link and
    // overwrite "victim".
    SaveFile::WriteAtomic(f.Path("perstData.txt"), "new");
    EXPECT_EQ(f.Bytes("victim"), "keep me");
    EXPECT_EQ(f.Bytes("perstData.txt"), "new");
    EXPECT_FALSE(std::filesystem::is_symlink(f.Path("perstData.txt")));
    EXPECT_EQ(f.Names(), (Names{"perstData.txt", "perstData.txt.tmp", "victim"})) << "the link itself is left alone";

    // A link at the target is replaced, not written through.
    std::filesystem::create_symlink(f.Path("victim"), f.Path("settings.txt"));
    SaveFile::WriteAtomic(f.Path("settings.txt"), "settings");
    EXPECT_EQ(f.Bytes("victim"), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(f.Path("settings.txt")));
    EXPECT_EQ(f.Bytes("settings.txt"), "settings");
}

TEST(SaveFile, TwoSavesAtOnceEachPutAWholeFileInPlace) {
    Folder f;
    const auto path = f.Path("perstData.txt");
    // A second game saves while the first is between its write and its rename.
    std::vector<std::filesystem::path> temps;
    // The outer save calls this after writing its temporary file. The hook then runs a whole
    // second save, which calls the hook again before its own rename. So "second" is put in place
    // first and "first" replaces it when the outer save resumes.
    SaveFile::SetBeforeRenameHook([&](const std::filesystem::path& temp) {
        temps.push_back(temp);
        // Only the first call starts another save; without the test on the size the hook would
        // recurse without end.
        if (temps.size() == 1) SaveFile::WriteAtomic(path, "second");
    });
    EXPECT_NO_THROW(SaveFile::WriteAtomic(path, "first"));
    // The hook belongs to SaveFile itself and holds references to locals of this test, so it must
    // be cleared before they go out of scope.
    SaveFile::SetBeforeRenameHook(nullptr);
    // Fatal on purpose: the next lines index both elements.
    ASSERT_EQ(temps.size(), 2u);
    EXPECT_NE(temps[0], temps[1]);
    EXPECT_EQ(temps[0].parent_path(), path.parent_path()) << "in the target's folder";
    EXPECT_EQ(f.Bytes("perstData.txt"), "first") << "the last rename wins, whole";
    EXPECT_EQ(f.Names(), Names{"perstData.txt"}) << "no temporary file left";
}

// The newest copy takes ".bad" and older ones move up one number until a free one is met. With
// ".bad" = A and ".bad.3" = C, the gap at 2 takes A and C stays where it is. With all five taken,
// A to D move up and E is lost.
TEST(SaveFile, SetAsideKeepsTheCopiesSetAsideBefore) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> before;  // suffix, bytes
        std::vector<std::pair<std::string, std::string>> after;
    } cases[] = {
        {"the first", {}, {{".bad", "new"}}},
        {"a second", {{".bad", "A"}}, {{".bad", "new"}, {".bad.2", "A"}}},
        {"up to the first gap", {{".bad", "A"}, {".bad.3", "C"}}, {{".bad", "new"}, {".bad.2", "A"}, {".bad.3", "C"}}},
        {"all five taken: the oldest goes",
         {{".bad", "A"}, {".bad.2", "B"}, {".bad.3", "C"}, {".bad.4", "D"}, {".bad.5", "E"}},
         {{".bad", "new"}, {".bad.2", "A"}, {".bad.3", "B"}, {".bad.4", "C"}, {".bad.5", "D"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        for (const auto& [suffix, bytes] : c.before) f.Put("perstData.txt" + suffix, bytes);
        f.Put("perstData.txt", "new");
        EXPECT_EQ(SaveFile::SetAside(f.Path("perstData.txt")), f.Path("perstData.txt.bad"));
        Names expected;
        for (const auto& [suffix, bytes] : c.after) {
            EXPECT_EQ(f.Bytes("perstData.txt" + suffix), bytes) << suffix;
            expected.push_back("perstData.txt" + suffix);
        }
        std::sort(expected.begin(), expected.end());
        // The expected list has no plain "perstData.txt", so this also proves that the file was
        // moved and not copied.
        EXPECT_EQ(f.Names(), expected);
    }
    Folder f;
    try {
        SaveFile::SetAside(f.Path("missing.txt"));
        ADD_FAILURE() << "no exception";
    } catch (const SaveFileError& e) {
        EXPECT_EQ(std::string(e.what()), "cannot set aside " + f.Path("missing.txt").string() + ": No such file or directory");
    }
}

TEST(SaveFile, ASaveRemovesOnlyItsOwnStaleTemporaryFiles) {
    Folder f;
    // One minute beyond the age limit, so the files count as stale without depending on the exact
    // moment of the save.
    const auto old = std::filesystem::file_time_type::clock::now() - SaveFile::StaleTemporaryAge - std::chrono::minutes(1);
    // Only the first two are temporary files of "perstData.txt". The others are just as old but
    // must survive: one belongs to another target, one is a copy set aside, and "notes.tmp" lacks
    // the target's name and the number part.
    for (const char* name : {"perstData.txt.4242-00000000002a.tmp", "perstData.txt.77-000000000001.tmp", "settings.txt.1-0.tmp",
                             "perstData.txt.bad", "notes.tmp"}) {
        f.Put(name, "x");
        // Has to follow Put, since writing sets the modification time to now.
        std::filesystem::last_write_time(f.Path(name), old);
    }
    // Has the right name for the sweep but a fresh time, so only its age protects it.
    f.Put("perstData.txt.99-000000000009.tmp", "a save running now");
    SaveFile::WriteAtomic(f.Path("perstData.txt"), "new");
    EXPECT_EQ(f.Names(), (Names{"notes.tmp", "perstData.txt", "perstData.txt.99-000000000009.tmp", "perstData.txt.bad",
                                "settings.txt.1-0.tmp"}));
}

// The backend hears of every replaced or moved player file (the browser's
// copies its files out then), and of no failed write.
TEST(SaveFile, EverySaveAndSetAsideTellsTheBackend) {
    Folder f;
    // A reference, so each check reads the current count and not a copy taken here.
    int& told = f.world.Backend().filesWritten;
    SaveFile::WriteAtomic(f.Path("a.txt"), "one");
    EXPECT_EQ(told, 1);
    SaveFile::WriteAtomic(f.Path("a.txt"), "two");
    EXPECT_EQ(told, 2);
    // The parent folder does not exist, so the write fails before anything is replaced and the
    // count must stay at 2.
    EXPECT_THROW(SaveFile::WriteAtomic(f.Path("no-such-folder/a.txt"), "x"), SaveFileError);
    EXPECT_EQ(told, 2);
    SaveFile::SetAside(f.Path("a.txt"));
    EXPECT_EQ(told, 3);
}
