#pragma once
// The file a tree or variable set was loaded from or last saved to, as it was then, so that a save
// over it or its delete can first ask when another program (another copy of this one, say) has
// written it since.

#include "platform/file_stamp.h"

#include <optional>
#include <string>

class TLoadedFile
{
public:
    // Takes the file's stamp: before it is read, and after it is written.
    void Remember(const std::string& path);
    void Forget();

    // The remembered file; "" when there is none.
    const std::string& Path() const { return path_; }
    // True when `path` names the remembered file, however spelt.
    bool Is(const std::string& path) const;

    // True when `path` names the remembered file and a file is there that is not as it was then.
    bool ChangedSince(const std::string& path) const;

private:
    std::string path_;
    std::optional<platform::FileStamp> stamp_;
};

// The questions asked before such a file is overwritten, or deleted; No keeps the other version.
std::string ChangedOnDiskQuestion(const std::string& path);
std::string ChangedOnDiskDeleteQuestion(const std::string& path);
