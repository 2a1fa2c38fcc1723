/*
 * Tests how the update entry point chooses between starting an external updater and running the
 * built-in web check. FindUpdaterExecutable looks in the scan folder, in the install location read
 * from a machine registry file, and in an optional hint. NormalizeScanDirectory and
 * UpdaterParameterText prepare the folder and the argument text handed to the updater.
 * ZB_RunUpdateCheck returns true when an updater was launched and false when the built-in check
 * ran and reported through RecordingMessages. The UpdaterSearch fixture points
 * QUILLMIX_MACHINE_REGISTRY_ROOT at its own temporary folder, so registry lookups read only what
 * RegisterInstallLocation writes.
 */
#include "update/update_entry.h"

#include "support/app_directory.h"
#include "support/path_helpers.h"
#include "update/update_check_services.h"
#include "unit/scoped_env.h"
#include "unit/temp_folder.h"
#include "unit/update/fake_downloader.h"
#include "unit/update/recording_messages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// Key file below the temporary registry root; its InstallLocation line tells the updater search
// where the product is installed.
const char* const kUninstallKeyFile = "SOFTWARE/Microsoft/Windows/CurrentVersion/Uninstall/ViRedudoz_is1.key";

// Returns what ZB_GetAppDirectory yields: the folder that empty and dot scan folders normalize to.
std::string ProgramFolder()
{
    std::string folder;
    return ZB_GetAppDirectory(folder);
}

// A machine registry of its own, with or without an install location for the updater.
class UpdaterSearch : public ::testing::Test {
protected:
    void SetUp() override { env_.set("QUILLMIX_MACHINE_REGISTRY_ROOT", registry_.str()); }
    void RegisterInstallLocation(const std::string& folder)
    {
        // The key file sits several folders deep, so its parent folders are created before Write.
        std::filesystem::create_directories(std::filesystem::path(registry_ / kUninstallKeyFile).parent_path());
        registry_.Write(kUninstallKeyFile, "InstallLocation=" + folder + "\n");
    }

    testing_env::ScopedEnv env_;
    TempFolder registry_;
    TempFolder install_;
    TempFolder scan_;
    TempFolder hint_;
};

// Traces the priority. A viredudoz.exe in the scan folder is found first. One in the registered
// install location beats it. A DuDuzododi.exe in the scan folder beats viredudoz.exe in both
// places. A hint folder's DuDuzododi.exe beats the scan folder's copy. A hint that names a file is
// returned as it is.
TEST_F(UpdaterSearch, CandidateOrder)
{
    EXPECT_EQ(FindUpdaterExecutable(scan_.str(), ""), "");
    scan_.Write("viredudoz.exe", "");
    EXPECT_EQ(FindUpdaterExecutable(scan_.str(), ""), scan_ / "viredudoz.exe");
    RegisterInstallLocation(install_.str() + "/");
    install_.Write("viredudoz.exe", "");
    EXPECT_EQ(FindUpdaterExecutable(scan_.str(), ""), install_ / "viredudoz.exe");
    // The doubled-p name anywhere wins over the single-p name everywhere.
    scan_.Write("DuDuzododi.exe", "");
    EXPECT_EQ(FindUpdaterExecutable(scan_.str(), ""), scan_ / "DuDuzododi.exe");
    hint_.Write("viredudoz.exe", "");
    EXPECT_EQ(FindUpdaterExecutable(scan_.str(), hint_.str()), scan_ / "DuDuzododi.exe");
    hint_.Write("DuDuzododi.exe", "");
    EXPECT_EQ(FindUpdaterExecutable(scan_.str(), hint_.str()), hint_ / "DuDuzododi.exe");
    EXPECT_EQ(FindUpdaterExecutable(scan_.str(), hint_ / "viredudoz.exe"), hint_ / "viredudoz.exe");
}

// A relative folder "." is joined with the name and a relative hint ".." is returned unchanged,
// neither checked on disk; with both empty nothing is found.
TEST_F(UpdaterSearch, RelativeNamesPassWithoutADiskTest)
{
    EXPECT_EQ(LocateUpdaterFile(".", "", "viredudoz.exe"), "./viredudoz.exe");
    EXPECT_EQ(LocateUpdaterFile("", "..", "viredudoz.exe"), "..");
    EXPECT_EQ(LocateUpdaterFile("", "", "viredudoz.exe"), "");
}

TEST(NormalizeScanDirectory, FallsBackToTheProgramFolder)
{
    const std::string program = ProgramFolder();
    ASSERT_FALSE(program.empty());
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", program},
        {".", program},
        {"./", program},
        {"..", ZB_ParentDirectory(program)},
        {"/opt/Quillmix/", "/opt/Quillmix"},
        {"/opt/Quillmix//", "/opt/Quillmix/"},
        {"/opt/Quillmix", "/opt/Quillmix"},
    };
    // Empty and dot names map to the program folder and ".." maps to its parent. Other paths lose
    // one trailing slash.
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeScanDirectory(c.in), c.out) << c.in;
}

TEST(UpdaterParameterText, AppendsTheUpdatersArguments)
{
    // The caller's switches come first, then -check -closexits and the scan folder quoted as one
    // token. An empty caller text leaves no leading blank.
    EXPECT_EQ(UpdaterParameterText("-show", "/opt/Quillmix"), "-show -check -closexits \"-scandir=/opt/Quillmix\"");
    EXPECT_EQ(UpdaterParameterText("", "/p"), "-check -closexits \"-scandir=/p\"");
}

class UpdateEntry : public UpdaterSearch {
protected:
    // Hands the fake downloader and the recording messages to ZB_RunUpdateCheck, so downloads come
    // from FakeDownloader and dialogs land in messages_.
    bool Run(UpdateCheckRequest request)
    {
        UpdateCheckServices services{downloader_, messages_};
        return ZB_RunUpdateCheck(std::move(request), services);
    }
    FakeDownloader downloader_;
    RecordingMessages messages_;
};

TEST_F(UpdateEntry, WithoutUpdaterTheBuiltInCheckRuns)
{
    scan_.Write("Q.pqupdate", "<VersionFileRemote>http://h/v.txt</VersionFileRemote>\n");
    int owner = 0;
    // The downloader holds no file, so the built-in check fails at the download and reports one
    // result. Caption "a" asks for the generated caption, "Update Check for:" plus the product
    // title.
    UpdateCheckRequest request{"Quillmix", &owner, scan_.str() + "/", "", "-show", "a", false};
    EXPECT_FALSE(Run(request));
    ASSERT_EQ(messages_.results.size(), 1u);
    EXPECT_EQ(messages_.results[0].caption, "Update Check for: Quillmix");
    EXPECT_EQ(messages_.results[0].message,
              "Could not download internet version file for Quillmix at http://h/v.txt\r\n\r\n"
              "Could not determine web page to check.");

    // Any caption but exactly "a" is kept.
    request.DialogCaption = "A";
    request.ProductTitle = "";
    Run(request);
    EXPECT_EQ(messages_.results.back().caption, "A");
    // With caption "a" and no product title, the generated caption drops its "for:" part.
    request.DialogCaption = "a";
    Run(request);
    EXPECT_EQ(messages_.results.back().caption, "Update Check");
}

TEST_F(UpdateEntry, TheBuiltInCheckSeesTheAppendedScanFolder)
{
    // "-silenterror" inside the scan folder's name counts as the switch.
    TempFolder parent;
    const std::string scan = parent / "x-silenterror";
    std::filesystem::create_directory(scan);
    std::ofstream(scan + "/Q.pqupdate") << "<VersionFileRemote>http://h/v.txt</VersionFileRemote>\n";
    // The parameter text is empty, so the switch can only come from the -scandir argument that
    // UpdaterParameterText appends.
    EXPECT_FALSE(Run({"Q", nullptr, scan, "", "", "c", false}));
    EXPECT_TRUE(messages_.ShowedNothing());
}

// An updater that writes its working folder and arguments to `report`, one a line.
std::string WriteFakeUpdater(const TempFolder& folder, const std::string& report)
{
    // The script writes report.part and then renames it, so WaitForFile never reads a half-written
    // report.
    const std::string path = folder.Write("DuDuzododi.exe", "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > '" +
                                                                 report + ".part' && mv '" + report + ".part' '" +
                                                                 report + "'\n");
    // owner_all includes execute permission, which the launch needs.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

std::string WaitForFile(const std::string& path)
{
    // Polls up to 2000 times at 10 ms each, about 20 seconds, because the launched updater may
    // finish after Run returns.
    for (int i = 0; i < 2000 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return TempFolder::Read(path);
}

TEST_F(UpdateEntry, AFoundUpdaterIsStartedInTheScanFolderWithAnArgumentVector)
{
    TempFolder parent;
    const std::string scan = parent / "Quill mix";
    std::filesystem::create_directory(scan);
    const std::string report = parent / "report";
    WriteFakeUpdater(install_, report);
    RegisterInstallLocation(install_.str() + "/");

    // The parameter text is split at blanks into separate arguments, and the double blank yields
    // no empty one. ";rm" stays inside its argument. The working folder is the scan folder without
    // its trailing slash, even though its name holds a blank.
    EXPECT_TRUE(Run({"Quillmix", nullptr, scan + "/", "", "-shownew  -silenterror;rm", "a", false}));
    EXPECT_EQ(WaitForFile(report), scan + "\n-shownew\n-silenterror;rm\n-check\n-closexits\n-scandir=" + scan + "\n");
    EXPECT_TRUE(messages_.ShowedNothing());
}

TEST_F(UpdateEntry, AnUpdaterThatCannotStartStillCountsAsLaunched)
{
    // The file is found by name but cannot run; Run still returns true and shows nothing.
    scan_.Write("viredudoz.exe", "not a program");
    EXPECT_TRUE(Run({"Q", nullptr, scan_.str(), "", "-show", "a", false}));
    EXPECT_TRUE(messages_.ShowedNothing());
}

TEST_F(UpdateEntry, ForcingTheBuiltInCheckSkipsAFoundUpdater)
{
    const std::string report = scan_ / "report";
    WriteFakeUpdater(scan_, report);
    // The last request field forces the built-in check even though the scan folder holds a
    // runnable updater. The pause gives an updater started by mistake time to write its report.
    EXPECT_FALSE(Run({"Q", nullptr, scan_.str(), "", "-show", "c", true}));
    EXPECT_EQ(messages_.results.size(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(report));
}

} // namespace
