#pragma once
// The rules every command follows before it writes a file of the user's (a tree, a variable set,
// an XML export, an item file): a file is written only where its kind is kept, only when the
// program can read it back, and a file other than the one the data in view came from is replaced
// only after a question naming it. They say what must be asked, or why nothing may be written; the
// window asks and shows. (The -out letter is the caller's and follows the command line.)

#include "composer/loaded_file.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The user's files that commands write.
enum class TUserFile { Tree, VariableSet, Export, Items };

// A question before a write: Yes goes on; No (and Esc) leaves every file as it is.
struct TFileQuestion {
    std::string text;
    bool noIsDefault = false; // Enter keeps the file, too
};

// What a command must do before it writes the file.
struct TWriteCheck {
    std::string refusal;                  // not "": nothing may be written, and this says why
    std::vector<TFileQuestion> questions; // each answered Yes, in this order, before the write
};

// What the file of one command must be.
struct TWriteRule {
    // Not "": the file must lie directly in this folder as NAME.dat; `kept` names such files in
    // the message ("Configuration trees").
    std::string folder;
    std::string kept;
    // The file the data in view was loaded from or last saved to, when it has one; any other file
    // that is there already is replaced only after a question.
    const TLoadedFile* current = nullptr;
    // The bytes the file would take, and the most the program reads back, when it has a limit.
    std::optional<std::size_t> size;
    std::size_t maxSize = 0;
};

// Why `path` may not be written at all; nullopt when it may be, once the questions are answered.
std::optional<std::string> WriteRefusal(const std::string& path, const TWriteRule& rule);
// The refusal, or else the questions to ask.
TWriteCheck CheckWrite(const std::string& path, const TWriteRule& rule);

// The question before a file other than the data's own is replaced.
std::string ReplaceQuestion(const std::string& path);
