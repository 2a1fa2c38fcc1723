/*
 * Checks ZB_ReadMachineRegistryString against key files under the folder named by
 * QUILLMIX_MACHINE_REGISTRY_ROOT, which is set in SetUp and removed in TearDown. A
 * backslash-separated key maps to nested folders that end in a .key file of name=value lines.
 */
#include "support/registry_helpers.h"

#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

class ReadMachineRegistryString : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::setenv("QUILLMIX_MACHINE_REGISTRY_ROOT", root_.str().c_str(), 1);
        std::filesystem::create_directories(root_ / "SOFTWARE/Vendor");
        root_.Write("SOFTWARE/Vendor/Tool.key", "# written by the installer\r\n"
                                                "InstallLocation=/opt/tool\r\n"
                                                "Empty=\r\n"
                                                "Spaced = kept as is \n");
    }
    void TearDown() override { ::unsetenv("QUILLMIX_MACHINE_REGISTRY_ROOT"); }

    // The output starts as stale text, so a failed read shows up as clearing it. The returned
    // string must equal the output argument.
    std::string Read(const std::string& key, const std::string& name)
    {
        std::string value = "stale";
        const std::string returned = ZB_ReadMachineRegistryString(value, key, name);
        EXPECT_EQ(returned, value);
        return value;
    }

    TempFolder root_;
};

TEST_F(ReadMachineRegistryString, ReadsAValueOfAnExistingKey)
{
    // Value names match regardless of case, and outer backslashes on the key are ignored. The text
    // on either side of the equals sign is kept, spaces included.
    EXPECT_EQ(Read("SOFTWARE\\Vendor\\Tool", "InstallLocation"), "/opt/tool");
    EXPECT_EQ(Read("SOFTWARE\\Vendor\\Tool", "installlocation"), "/opt/tool");
    EXPECT_EQ(Read("\\SOFTWARE\\Vendor\\Tool\\", "InstallLocation"), "/opt/tool");
    EXPECT_EQ(Read("SOFTWARE\\Vendor\\Tool", "Spaced "), " kept as is ");
}

TEST_F(ReadMachineRegistryString, GivesEmptyForEverythingThatIsNotThere)
{
    EXPECT_EQ(Read("SOFTWARE\\Vendor\\Tool", "Missing"), "");
    EXPECT_EQ(Read("SOFTWARE\\Vendor\\Tool", "Empty"), "");
    EXPECT_EQ(Read("SOFTWARE\\Vendor\\Other", "InstallLocation"), "");
    EXPECT_EQ(Read("SOFTWARE\\Vendor", "InstallLocation"), "");
    EXPECT_EQ(Read("", "InstallLocation"), "");
    // A key with a parent step reads as empty, and so does a key written with forward slashes.
    EXPECT_EQ(Read("SOFTWARE\\..\\SOFTWARE\\Vendor\\Tool", "InstallLocation"), "");
    EXPECT_EQ(Read("SOFTWARE/Vendor/Tool", "InstallLocation"), "");
}

} // namespace
