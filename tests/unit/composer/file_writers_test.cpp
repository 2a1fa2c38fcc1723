// Every file the program writes goes through the one writer: each caller follows a link to the
// file it names, leaves a read-only file as it is and can write a name of the longest length.
#include "composer/data_files.h"
#include "composer/result_output.h"
#include "settings_file/settings_ini_data.h"
#include "letter_engine/template_engine.h"
#include "letter_engine/variable_rows.h"
#include "composer/xml_export.h"
#include "configtree/custom_config_tree_view.h"
#include "configtree/ini_file.h"
#include "platform/registry.h"
#include "support/file_helpers.h"

#include "unit/scoped_env.h"
#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

struct Writer {
    const char* name;
    // Writes something into the file at `path` (or the key whose file that is); failures are
    // left to the checks on the file.
    std::function<void(const TempFolder& dir, const std::string& path)> write;
};

// A registry key under the folder: the file name less ".key" is the key's name.
void WriteRegistryKey(const TempFolder& dir, const std::string& path)
{
    testing_env::ScopedEnv env;
    env.set("QUILLMIX_USER_REGISTRY_ROOT", dir.str());
    platform::Registry registry;
    const std::string name = fs::path(path).filename().string();
    if (registry.OpenKey(name.substr(0, name.size() - 4), true))
        registry.WriteString("Value", "written");
    registry.CloseKey();
}

const Writer kWriters[] = {
    {"tree", [](const TempFolder&, const std::string& path) {
         TCustomCPCConfigTreeView tree;
         tree.AddGroupNode(nullptr, "written");
         tree.SaveToFile(path);
     }},
    {"variable set", [](const TempFolder&, const std::string& path) { SaveVariableSetFile(path, {"Name=written"}); }},
    {"settings", [](const TempFolder&, const std::string& path) {
         TrsStorage storage;
         storage.Set("s", "k", std::string("written"));
         TrsIniData data;
         data.SetFileName(path);
         data.Save(storage);
     }},
    {"text", [](const TempFolder&, const std::string& path) { ZB_SaveTextFile("written", path); }},
    {"XML", [](const TempFolder&, const std::string& path) {
         TCustomCPCConfigTreeView tree;
         TVariableRows rows;
         const TLetterOptions options;
         TTemplateEngine engine{tree, rows, options, [] { return std::time_t{0}; }, "C"};
         TTreeXmlExport(tree, engine).BuildTreeXmlDocument(path);
     }},
    {"INI", [](const TempFolder&, const std::string& path) {
         TIniFile ini(path);
         ini.WriteString("s", "k", "written");
         ini.UpdateFile();
     }},
    {"registry key", WriteRegistryKey},
    {"result", [](const TempFolder& dir, const std::string& path) {
         WriteResultText("written", path, dir.str() + "/", stdout, stderr);
     }},
};

void Attempt(const Writer& writer, const TempFolder& dir, const std::string& path)
{
    try {
        writer.write(dir, path);
    } catch (const std::exception&) {
        // Refusals are the callers' own errors; what counts here is the file.
    }
}

TEST(FileWriters, EveryWriterFollowsLinksRefusesReadOnlyFilesAndTakesLongNames)
{
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        TempFolder dir;
        const std::string real = dir.Write("real.key", "old");
        fs::create_symlink("real.key", dir / "link.key");
        Attempt(writer, dir, dir / "link.key");
        EXPECT_TRUE(fs::is_symlink(dir / "link.key"));
        EXPECT_NE(TempFolder::Read(real), "old");

        const std::string readOnly = dir.Write("read-only.key", "kept");
        ::chmod(readOnly.c_str(), 0444);
        Attempt(writer, dir, readOnly);
        EXPECT_EQ(TempFolder::Read(readOnly), "kept");

        const std::string longName = dir / (std::string(251, 'n') + ".key");
        Attempt(writer, dir, longName);
        EXPECT_TRUE(fs::is_regular_file(longName));
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.str()), fs::directory_iterator()), 4);
    }
}

} // namespace
