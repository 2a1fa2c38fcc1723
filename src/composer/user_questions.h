#pragma once
// What the composer asks the user, and tells. The window answers with its message boxes and file
// dialogs; a test answers from a script. A forced end of the program answers every question that
// is open, or asked afterwards, as cancelled (No, Cancel, no file), so a command that meets such an
// answer stops and writes nothing.

#include <string>
#include <utility>

// A Yes/No question. No is also the answer of Esc, and of Enter when `noIsDefault`.
struct TQuestion {
    explicit TQuestion(std::string question, bool noIsTheDefault = false)
        : text(std::move(question))
        , noIsDefault(noIsTheDefault)
    {
    }

    std::string text;
    bool noIsDefault = false;
    // Captions of the two answers; "" for the standard Yes and No.
    std::string yes;
    std::string no;
    // A choice after a failure (a warning), rather than a confirmation.
    bool afterFailure = false;
};

enum class TAnswer { Yes, No, Cancel };

// What a save dialog offers for a file the user writes: its title, the folder it opens in, the
// name it proposes, its filter and the extension it adds to a name without one.
struct TSaveOffer {
    std::string title;
    std::string folder;
    std::string name;
    std::string filter;
    std::string suffix;
};

enum class TNotice { Information, Warning, Error };

class TUserQuestions {
public:
    virtual ~TUserQuestions() = default;
    virtual bool YesNo(const TQuestion& question) = 0;
    // Esc answers Cancel.
    virtual TAnswer YesNoCancel(const std::string& question) = 0;
    // The file the user chose in the save dialog; "" when it was cancelled.
    virtual std::string ChooseFileToWrite(const TSaveOffer& offer) = 0;
    virtual void Tell(TNotice kind, const std::string& text) = 0;
};
