#pragma once
// The failure of the value stream and of the tree file operations. Its message is the text the
// user sees: "Invalid property value", "Stream read error", "Stream write error",
// "Class <name> not found", "Cannot open file "<path>". <reason>", "Cannot read file ...", "Cannot create file ...",
// "Cannot write file ...".

#include <stdexcept>
#include <string>

class EFilerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kInvalidPropertyValue = "Invalid property value";
inline constexpr const char* kStreamReadError = "Stream read error";
inline constexpr const char* kStreamWriteError = "Stream write error";

[[noreturn]] void ThrowInvalidPropertyValue();
[[noreturn]] void ThrowStreamReadError();
[[noreturn]] void ThrowStreamWriteError();
[[noreturn]] void ThrowClassNotFound(const std::string& className);
// The file failures name the full path of the file and the system's text for `errorNumber`
// (for a file that cannot be created or written, the writer's own reason).
[[noreturn]] void ThrowCannotOpenFile(const std::string& fileName, int errorNumber);
// A file that opened but holds no whole tree; `reason` is the reader's own failure.
[[noreturn]] void ThrowCannotReadFile(const std::string& fileName, const std::string& reason);
[[noreturn]] void ThrowCannotCreateFile(const std::string& fileName, const std::string& reason);
[[noreturn]] void ThrowCannotWriteFile(const std::string& fileName, const std::string& reason);
