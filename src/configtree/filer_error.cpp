/*
 * Builds and throws the EFilerError messages of the tree's stream and file operations. The file
 * failures share one format, made by FileMessage from the file's absolute, normalized path and a
 * reason.
 */
#include "configtree/filer_error.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace {
std::string FullPath(const std::string& fileName)
{
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(fileName, error);
    // When the absolute path cannot be formed, the name is shown as given.
    return error ? fileName : full.lexically_normal().string();
}

std::string FileMessage(const char* what, const std::string& fileName, const std::string& reason)
{
    // The path is quoted and followed by a period, a space and the reason.
    return std::string(what) + " \"" + FullPath(fileName) + "\". " + reason;
}
} // namespace

void ThrowInvalidPropertyValue() { throw EFilerError(kInvalidPropertyValue); }
void ThrowStreamReadError() { throw EFilerError(kStreamReadError); }
void ThrowStreamWriteError() { throw EFilerError(kStreamWriteError); }
void ThrowClassNotFound(const std::string& className) { throw EFilerError("Class " + className + " not found"); }

void ThrowCannotOpenFile(const std::string& fileName, int errorNumber)
{
    // The reason is strerror's text for errorNumber.
    throw EFilerError(FileMessage("Cannot open file", fileName, std::strerror(errorNumber)));
}

void ThrowCannotReadFile(const std::string& fileName, const std::string& reason)
{
    throw EFilerError(FileMessage("Cannot read file", fileName, reason));
}

void ThrowCannotCreateFile(const std::string& fileName, const std::string& reason)
{
    throw EFilerError(FileMessage("Cannot create file", fileName, reason));
}

void ThrowCannotWriteFile(const std::string& fileName, const std::string& reason)
{
    throw EFilerError(FileMessage("Cannot write file", fileName, reason));
}
