/*
 * Checks the machine-wide store, whose keys are .key files under a root folder named by
 * QUILLMIX_MACHINE_REGISTRY_ROOT. Before each test the fixture points that variable at a fresh
 * TempFolder holding the folders A/B, and it unsets the variable afterwards.
 */
#include "platform/machine_registry.h"

#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class MachineRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("QUILLMIX_MACHINE_REGISTRY_ROOT", root_.str().c_str(), 1);
        // Key A\B\C is read from A/B/C.key, so its folders must exist before the file is written.
        std::filesystem::create_directories(root_ / "A/B");
    }
    void TearDown() override { ::unsetenv("QUILLMIX_MACHINE_REGISTRY_ROOT"); }
    TempFolder root_;
};

TEST_F(MachineRegistry, RootComesFromTheEnvironmentOrTheDefault)
{
    EXPECT_EQ(platform::MachineRegistryRoot(), root_.str());
    ::setenv("QUILLMIX_MACHINE_REGISTRY_ROOT", "", 1);
    // An empty value counts as unset and gives the default root.
    EXPECT_EQ(platform::MachineRegistryRoot(), "/etc/xdg/Corvalen");
}

TEST_F(MachineRegistry, ReadsTheDocumentedFormat)
{
    // Lines led by ; or # are skipped, as are lines with no =. The name runs to the first =, an
    // empty name is the default value, a trailing CR is dropped, and of Name and NAME the first
    // wins.
    root_.Write("A/B/C.key", "; comment\n"
                             "# Name=hidden\n"
                             "\n"
                             "no equals sign\n"
                             "=default value\n"
                             "Name=first=with equals\r\n"
                             "NAME=second\n"
                             "Last=no line end");
    EXPECT_TRUE(platform::MachineKeyExists("A\\B\\C"));
    // A folder without a .key file of its own is not a key.
    EXPECT_FALSE(platform::MachineKeyExists("A\\B"));
    EXPECT_EQ(platform::ReadMachineString("A\\B\\C", "name"), "first=with equals");
    EXPECT_EQ(platform::ReadMachineString("A\\B\\C", ""), "default value");
    EXPECT_EQ(platform::ReadMachineString("A\\B\\C", "Last"), "no line end");
    EXPECT_EQ(platform::ReadMachineString("A\\B\\C", "# Name"), std::nullopt);
    EXPECT_EQ(platform::ReadMachineString("A\\B\\C", "no equals sign"), std::nullopt);
}

TEST_F(MachineRegistry, RefusesKeysOutsideTheRootAndOversizedFiles)
{
    root_.Write("outside.key", "Name=secret\n");
    root_.Write("A/B/Big.key", "Name=x\n" + std::string(2 * 1024 * 1024, '#'));
    // Any . or .. part is refused, even though outside.key can be read directly as key outside.
    EXPECT_EQ(platform::ReadMachineString("A\\..\\outside", "Name"), std::nullopt);
    EXPECT_EQ(platform::ReadMachineString("A\\.\\B\\..\\..\\outside", "Name"), std::nullopt);
    // A / is not a separator, and a NUL byte or a path of only separators names no key.
    EXPECT_FALSE(platform::MachineKeyExists("A/../outside"));
    EXPECT_FALSE(platform::MachineKeyExists(std::string("outside\0x", 9)));
    EXPECT_FALSE(platform::MachineKeyExists("\\\\"));
    EXPECT_EQ(platform::ReadMachineString("outside", "Name"), "secret");
    EXPECT_TRUE(platform::MachineKeyExists("A\\B\\Big"));
    // A file over the size limit still exists as a key, but none of its values are read.
    EXPECT_EQ(platform::ReadMachineString("A\\B\\Big", "Name"), std::nullopt);
}

} // namespace
