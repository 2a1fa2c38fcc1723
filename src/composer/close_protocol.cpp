/*
 * Tracks one close of the main window through four states. A close is Open at first, Preparing
 * while the save question is open, and Prepared once the user goes. It becomes Forced whenever
 * Force() is called, and nothing leaves that state. Gate() tells the window how to meet a close
 * request meanwhile.
 */
#include "composer/close_protocol.h"

#include "composer/file_commands.h"
#include "composer/user_questions.h"

#include <stdexcept>

TCloseProtocol::TCloseProtocol(TComposerSession& session)
    : session_(session)
{
}

TCloseProtocol::TGate TCloseProtocol::Gate() const
{
    switch (state_) {
    case TState::Open:
        return TGate::Prepare;
    case TState::Preparing:
        return TGate::Busy;
    case TState::Prepared:
    case TState::Forced:
        break;
    }
    return TGate::Allow;
}

bool TCloseProtocol::PrepareExit(TRequest request, TUserQuestions& ask, const TComposerSession::TWindowLayout& layout,
                                 std::FILE* standardOutput, std::FILE* standardError)
{
    if (state_ != TState::Open)
        throw std::logic_error("an exit is prepared only once, and not after a forced end");
    state_ = TState::Preparing;
    bool stay = true;
    try {
        // The question can wait on the user, and Force() may change state_ meanwhile; so state_ is
        // read again after it.
        stay = !TFileCommands(session_, ask).ConfirmSaveConfigTree(true);
    } catch (...) {
        // Whatever failed was said by the caller; a later close prepares again.
        if (state_ == TState::Preparing)
            state_ = TState::Open;
        throw;
    }
    if (state_ == TState::Forced)
        return false; // the answer came from the forced end: nothing more is written
    if (stay) {
        state_ = TState::Open; // the output target stays for a later close
        return false;
    }
    state_ = TState::Prepared;
    if (const std::optional<std::string> failure = session_.SaveStoredSettings(layout)) {
        ask.Tell(TNotice::Error, *failure);
        // Telling the error can wait on the user too, so a forced end is looked for once more
        // before the letter is touched.
        if (state_ == TState::Forced)
            return false;
    }
    if (request == TRequest::CloseButton)
        session_.SendLetter(standardOutput, standardError);
    else
        session_.RemoveUnsentLetter();
    return true;
}

void TCloseProtocol::Force()
{
    state_ = TState::Forced;
}
