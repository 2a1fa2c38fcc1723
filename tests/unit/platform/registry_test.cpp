/*
 * Checks the registry in three layers: the text form of a key file, the mapping of key paths to
 * files under a root, and the Registry object. A Registry opens one key at a time, either in the
 * user store, which it may create and write, or in the machine store, which it only reads. Its
 * writes stay in memory until CloseKey or destruction rewrites the key's file. The RegistryStore
 * fixture points both store roots at temporary folders through environment variables.
 */
#include "platform/machine_registry.h"
#include "platform/registry.h"
#include "platform/registry_file.h"

#include "unit/scoped_env.h"
#include "unit/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using platform::HKEY_CURRENT_USER;
using platform::HKEY_LOCAL_MACHINE;
using platform::Registry;
using platform::RegistryValue;

namespace
{

// --- the shared file form ---------------------------------------------------------------------

struct FormCase {
    const char* label;
    std::string name;
    std::variant<std::string, uint32_t> data;
    // The exact text FormatRegistryKey must produce for this one value, CRLF line end included.
    std::string line; // what the writer puts in the file
};

// A value is written plain as Name=value whenever that reads back the same, with spaces, quotes
// and control bytes kept raw. A name with =, a leading # or ", or a value with CR or LF is quoted
// instead; there control bytes, DEL, backslash and quote are escaped. Bytes above 0x7F always stay
// raw, and integers are always quoted as dword with eight lowercase hex digits, so 0xFFFFFFFE
// becomes fffffffe.
TEST(RegistryFile, EachValueTakesTheFormThatGivesItBackExactly)
{
    const FormCase cases[] = {
        {"plain", "Name", std::string("a value = with \"quotes\" \\ and spaces "),
         "Name=a value = with \"quotes\" \\ and spaces \r\n"},
        {"default value", "", std::string("x"), "=x\r\n"},
        {"empty value", "Empty", std::string(), "Empty=\r\n"},
        {"line breaks", "Key.content", std::string("one\r\ntwo\n"),
         "\"Key.content\"=\"one\\r\\ntwo\\n\"\r\n"},
        {"name with =", "a=b", std::string("c"), "\"a=b\"=\"c\"\r\n"},
        {"comment-like name", "#x", std::string("c"), "\"#x\"=\"c\"\r\n"},
        {"quote-led name", "\"q", std::string("c"), "\"\\\"q\"=\"c\"\r\n"},
        {"control bytes plain", "C", std::string("t\tx\x01\0", 5), std::string("C=t\tx\x01\0\r\n", 9)},
        {"control bytes quoted", "a=b", std::string("tab\there\x01\x7f\\\"\0", 13),
         "\"a=b\"=\"tab\\x09here\\x01\\x7f\\\\\\\"\\x00\"\r\n"},
        {"high bytes stay", "Caf\xe9", std::string("\xe9t\xe9"), "Caf\xe9=\xe9t\xe9\r\n"},
        {"integer", "Checked", uint32_t{1}, "\"Checked\"=dword:00000001\r\n"},
        {"negative integer", "N", uint32_t{0xFFFFFFFEu}, "\"N\"=dword:fffffffe\r\n"},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.label);
        // There is one value per case, so the text is exactly one line and parses back to one
        // value of the same type.
        const std::vector<RegistryValue> values{{c.name, c.data}};
        const std::string text = platform::FormatRegistryKey(values);
        EXPECT_EQ(text, c.line);
        const auto back = platform::ParseRegistryKey(text);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].name, c.name);
        EXPECT_EQ(back[0].data, c.data);
    }
}

TEST(RegistryFile, MalformedQuotedLinesAreIgnored)
{
    // Each bad line is dropped whole: the first line's quotes do not pair into a name and a value.
    // The others hold the unknown escape \q, \x with one hex digit, text after the closing quote,
    // a dword of fewer than eight digits, an unknown type word, and a name with no =. Upper-case
    // hex is accepted, so 0000002A gives 42.
    const auto values = platform::ParseRegistryKey("\"open=\"x\"\n"
                                                   "\"bad escape\"=\"\\q\"\n"
                                                   "\"short hex\"=\"\\x4\"\n"
                                                   "\"tail\"=\"x\" more\n"
                                                   "\"short dword\"=dword:1\n"
                                                   "\"word\"=word:00000001\n"
                                                   "\"no value\"\n"
                                                   "\"ok\"=dword:0000002A\n");
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].name, "ok");
    EXPECT_EQ(values[0].data, (std::variant<std::string, uint32_t>(uint32_t{42})));
}

TEST(RegistryFile, KeyPathsStayInsideTheRoot)
{
    // Leading, trailing and doubled backslashes are dropped, the parts are joined with /, and .key
    // is added.
    EXPECT_EQ(platform::RegistryKeyFile("/r", "\\A\\\\B\\"), "/r/A/B.key");
    // A .. part, a / inside a name, a path of nothing but separators and an empty root all give no
    // file.
    EXPECT_EQ(platform::RegistryKeyFile("/r", "A\\..\\B"), std::nullopt);
    EXPECT_EQ(platform::RegistryKeyFile("/r", "A/B"), std::nullopt);
    EXPECT_EQ(platform::RegistryKeyFile("/r", "\\"), std::nullopt);
    EXPECT_EQ(platform::RegistryKeyFile("", "A"), std::nullopt);
}

// --- the registry object over the stores ------------------------------------------------------

class RegistryStore : public ::testing::Test
{
protected:
    RegistryStore()
    {
        // The user root is a user folder that does not exist yet, so the tests see the store
        // create it.
        env_.set("QUILLMIX_USER_REGISTRY_ROOT", user_ / "user")
            .set("QUILLMIX_MACHINE_REGISTRY_ROOT", machine_.str());
    }
    std::string UserFile(const std::string& name) const { return user_ / ("user/" + name); }

    TempFolder user_;
    TempFolder machine_;
    // Declared last, so it is destroyed before both folders.
    testing_env::ScopedEnv env_;
};

TEST_F(RegistryStore, UserRootComesFromTheEnvironmentOrTheConfigFolder)
{
    EXPECT_EQ(platform::UserRegistryRoot(), user_ / "user");
    env_.unset("QUILLMIX_USER_REGISTRY_ROOT").set("XDG_CONFIG_HOME", "/cfg");
    // Without the variable, the root is Corvalen under XDG_CONFIG_HOME.
    EXPECT_EQ(platform::UserRegistryRoot(), "/cfg/Corvalen");
}

TEST_F(RegistryStore, WritesAreKeptUntilCloseAndReadBack)
{
    Registry registry;
    // Without create, a missing key does not open.
    ASSERT_FALSE(registry.OpenKey("Software\\Q\\Tree", false));
    ASSERT_TRUE(registry.OpenKey("Software\\Q\\Tree", true));
    // Creating a key creates the keys above it.
    EXPECT_TRUE(std::filesystem::is_regular_file(UserFile("Software.key")));
    EXPECT_TRUE(std::filesystem::is_regular_file(UserFile("Software/Q.key")));
    registry.WriteString("A.content", "line 1\r\nline 2");
    registry.WriteInteger("Box", 1);
    registry.WriteString("Group", "R1");
    registry.WriteString("group", "R2"); // names compare without regard to case
    // Nothing reaches the file before CloseKey; the file made on open is still empty.
    EXPECT_EQ(TempFolder::Read(UserFile("Software/Q/Tree.key")), "");
    registry.CloseKey();
    // Values keep the order of their first write, and "group" replaced the value of Group but kept
    // its spelling. Box and A.content are quoted, the first as an integer and the second for its
    // line break.
    EXPECT_EQ(TempFolder::Read(UserFile("Software/Q/Tree.key")),
              "\"A.content\"=\"line 1\\r\\nline 2\"\r\n\"Box\"=dword:00000001\r\nGroup=R2\r\n");

    // Leading and trailing separators are ignored, and without create an existing key still opens.
    ASSERT_TRUE(registry.OpenKey("\\Software\\Q\\Tree\\", false));
    EXPECT_EQ(registry.ReadString("a.CONTENT"), "line 1\r\nline 2");
    EXPECT_EQ(registry.ReadInteger("Box"), 1);
    // A missing string reads as empty. A missing integer throws, and so does reading either kind
    // as the other.
    EXPECT_EQ(registry.ReadString("Missing"), "");
    EXPECT_FALSE(registry.ValueExists("Missing"));
    EXPECT_THROW(registry.ReadInteger("Missing"), platform::ERegistryException);
    EXPECT_THROW(registry.ReadInteger("Group"), platform::ERegistryException);
    EXPECT_THROW(registry.ReadString("Box"), platform::ERegistryException);
}

TEST_F(RegistryStore, RewritingAKeyKeepsItsOtherValuesAndTheFirstOfDuplicates)
{
    std::filesystem::create_directories(user_ / "user");
    const std::string file = UserFile("K.key");
    user_.Write("user/K.key", "; note\nKeep=this\nDup=first\nDup=second\n");
    {
        Registry registry;
        ASSERT_TRUE(registry.OpenKey("K", true));
        EXPECT_EQ(registry.ReadString("Dup"), "first");
        registry.WriteString("Dup", "new");
    } // closing on destruction writes the change
    // Rewriting drops the comment line and keeps Keep and the second Dup in place. It changes only
    // the first Dup, which is also the one ReadString saw.
    EXPECT_EQ(TempFolder::Read(file), "Keep=this\r\nDup=new\r\nDup=second\r\n");
}

// Key paths are built by joining names; a key is the same key however its path is spelt, and it
// keeps the spelling it was created with.
TEST_F(RegistryStore, KeyPathsIgnoreLetterCaseAndKeepTheStoredSpelling)
{
    Registry registry;
    ASSERT_TRUE(registry.OpenKey("Software\\Probe\\Tree", true));
    registry.WriteString("Value", "stored");
    registry.CloseKey();
    ASSERT_TRUE(registry.OpenKey("SOFTWARE\\probe\\tREE", false));
    EXPECT_EQ(registry.ReadString("value"), "stored");
    registry.WriteString("Second", "2");
    registry.CloseKey();
    ASSERT_TRUE(registry.OpenKey("software\\PROBE\\Other", true)); // a sibling under the same parent
    registry.CloseKey();

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(user_ / "user"))
        files.push_back(std::filesystem::relative(entry.path(), user_ / "user").string());
    std::sort(files.begin(), files.end());
    // Opening with other letter case reuses the folders and files first made, so Other lands in
    // Software/Probe and no second spelling appears.
    EXPECT_EQ(files, (std::vector<std::string>{"Software", "Software.key", "Software/Probe", "Software/Probe.key",
                                               "Software/Probe/Other.key", "Software/Probe/Tree.key"}));
    EXPECT_EQ(TempFolder::Read(UserFile("Software/Probe/Tree.key")), "Value=stored\r\nSecond=2\r\n");

    // The machine-wide store matches the same way; the exact spelling wins over another one.
    machine_.Write("Vendor.key", "");
    std::filesystem::create_directories(machine_ / "VENDOR");
    std::filesystem::create_directories(machine_ / "vendor");
    machine_.Write("VENDOR/Product.key", "Where=upper\n");
    machine_.Write("vendor/Product.key", "Where=lower\n");
    EXPECT_EQ(platform::ReadMachineString("Vendor\\product", "where"), "upper"); // first in byte order
    // The exact spelling, vendor, is taken over VENDOR.
    EXPECT_EQ(platform::ReadMachineString("vendor\\PRODUCT", "where"), "lower");
    // Only VENDOR matches exactly; Product.key is then found without regard to case.
    EXPECT_TRUE(platform::MachineKeyExists("VENDOR\\PRODUCT"));
}

TEST_F(RegistryStore, MachineStoreIsReadOnlyAndUnknownRootsOpenNothing)
{
    machine_.Write("M.key", "Name=value\n\"Number\"=dword:00000007\n");
    Registry registry(HKEY_LOCAL_MACHINE);
    // The machine store creates no key, yet it opens an existing one even when asked to create,
    // and it throws on any write.
    EXPECT_FALSE(registry.OpenKey("New", true));
    ASSERT_TRUE(registry.OpenKey("M", true));
    EXPECT_EQ(registry.ReadString("Name"), "value");
    EXPECT_EQ(registry.ReadInteger("Number"), 7);
    EXPECT_THROW(registry.WriteString("Name", "x"), platform::ERegistryException);
    // ReadMachineString gives no string for Number, whose line is a quoted dword.
    EXPECT_EQ(platform::ReadMachineString("M", "Number"), std::nullopt);

    // A root the registry does not know opens no key, and writes still throw.
    registry.SetRootKey(0x80000000u);
    EXPECT_FALSE(registry.OpenKey("M", true));
    EXPECT_THROW(registry.WriteString("Name", "x"), platform::ERegistryException);
}

TEST_F(RegistryStore, RefusesToGrowAKeyBeyondWhatItReadsBack)
{
    Registry registry;
    ASSERT_TRUE(registry.OpenKey("Big", true));
    registry.WriteString("small", "kept");
    // A value of kMaxRegistryKeyFileBytes alone would make the file larger than readers accept, so
    // the write throws and leaves the key's earlier values as they were.
    EXPECT_THROW(registry.WriteString("huge", std::string(platform::kMaxRegistryKeyFileBytes, 'x')),
                 platform::ERegistryException);
    registry.CloseKey();
    ASSERT_TRUE(registry.OpenKey("Big", false));
    EXPECT_EQ(registry.ReadString("small"), "kept");
    EXPECT_FALSE(registry.ValueExists("huge"));
}

TEST_F(RegistryStore, AFailedWriteOnCloseIsReportedAndClosesTheKey)
{
    Registry registry;
    ASSERT_TRUE(registry.OpenKey("Gone", true));
    registry.WriteString("v", "new");
    // Removing the whole store makes the write on close fail.
    std::filesystem::remove_all(user_ / "user");
    try {
        registry.CloseKey();
        ADD_FAILURE() << "no exception";
    } catch (const platform::ERegistryException& error) {
        EXPECT_EQ(std::string(error.what()), "Failed to write key Gone");
    }
    // The failure still closes the key, and the close does not make the store folder again.
    EXPECT_FALSE(registry.HasCurrentKey());
    EXPECT_FALSE(std::filesystem::exists(user_ / "user"));
}

} // namespace
