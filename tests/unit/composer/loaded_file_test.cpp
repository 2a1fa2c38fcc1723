/*
 * Checks TLoadedFile, which records a file when Remember is called and later reports through
 * ChangedSince whether that file on disk has changed since then. Each case alters the file in a
 * different way after Remember. It then asks about two spellings of the same path and about an
 * unrelated path. A second Remember stands for a save, and Forget clears the record.
 */
#include "composer/loaded_file.h"

#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// What another program may do to the file after it was loaded, and whether a save must ask.
TEST(LoadedFile, TellsWhetherAnotherProgramWroteTheFile)
{
    struct Case {
        const char* what;
        std::function<void(const TempFolder&, const std::string&)> change;
        bool changed;
    };
    const Case cases[] = {
        {"nothing", [](const TempFolder&, const std::string&) {}, false},
        {"written in place", [](const TempFolder& dir, const std::string&) { dir.Write("x.dat", "theirs, longer"); },
         true},
        {"replaced by a file of the same bytes",
         [](const TempFolder& dir, const std::string& path) {
             // The same bytes go to a temporary file, which is renamed over the path. This still
             // counts as a change, so the check does not rest on content alone.
             dir.Write("new.tmp", "ours");
             std::rename((dir / "new.tmp").c_str(), path.c_str());
         },
         true},
        {"touched only",
         [](const TempFolder&, const std::string& path) {
             // The access time is left as it is and only the modification time is set, while the
             // bytes stay untouched.
             const struct timespec times[2] = {{0, UTIME_OMIT}, {1234567, 0}};
             ::utimensat(AT_FDCWD, path.c_str(), times, 0);
         },
         true},
        {"deleted: nothing to keep", [](const TempFolder&, const std::string& path) { fs::remove(path); }, false},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const std::string path = dir.Write("x.dat", "ours");
        TLoadedFile loaded;
        loaded.Remember(path);
        c.change(dir, path);
        EXPECT_EQ(loaded.ChangedSince(path), c.changed) << c.what;
        // An extra slash and a "." must still name the remembered file.
        EXPECT_EQ(loaded.ChangedSince(dir.str() + "//./x.dat"), c.changed) << c.what << ", the path spelt otherwise";
        EXPECT_FALSE(loaded.ChangedSince(dir / "other.dat")) << c.what << ": another file is no concern";
        loaded.Remember(path); // saved again
        EXPECT_FALSE(loaded.ChangedSince(path)) << c.what << ", then saved";
    }
}

TEST(LoadedFile, AsksNothingBeforeLoadingOrOnceForgotten)
{
    TempFolder dir;
    const std::string path = dir / "x.dat";
    TLoadedFile loaded;
    // Before any Remember there is nothing to compare against, so the answer is false.
    EXPECT_FALSE(loaded.ChangedSince(path));
    dir.Write("x.dat", "first");
    loaded.Remember(path);
    dir.Write("x.dat", "second, changed");
    loaded.Forget();
    EXPECT_FALSE(loaded.ChangedSince(path));
}

TEST(LoadedFile, TheQuestionNamesTheFile)
{
    const std::string question = ChangedOnDiskQuestion("/u/trees/Letter.dat");
    EXPECT_NE(question.find("\"/u/trees/Letter.dat\""), std::string::npos) << question;
}

} // namespace
