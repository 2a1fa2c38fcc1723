#pragma once
// How the main window closes. An ordinary close (File Exit, the tray's Exit, the title bar, the
// Close button) is prepared first: the save question, at which the user may stay; the settings
// file; then the Close button's letter, or the removal of an output file the letter never reached.
// A forced end (SIGTERM, the end of the desktop session) comes at any moment, also while a question
// of the preparation is open: the program ends and nothing more is written. Once a close is
// decided, the window takes no more input, so nothing typed meanwhile is lost unasked.

#include "composer/composer_session.h"

#include <cstdio>

class TUserQuestions;

class TCloseProtocol {
public:
    enum class TRequest { Other, CloseButton };
    // What a close request meets: Allow once a close was decided; Busy while the exit is being
    // prepared (a question of it is open); Prepare otherwise.
    enum class TGate { Prepare, Busy, Allow };

    explicit TCloseProtocol(TComposerSession& session);

    TGate Gate() const;
    // Prepares an ordinary close: true when it goes ahead, false when the user stayed (or a forced
    // end came meanwhile). Failures to write the settings file are told and the close goes on:
    // nothing written at exit may keep the user from quitting.
    bool PrepareExit(TRequest request, TUserQuestions& ask, const TComposerSession::TWindowLayout& layout,
                     std::FILE* standardOutput, std::FILE* standardError);
    // SIGTERM, the forced-close message or the end of the desktop session.
    void Force();
    bool Forced() const { return state_ == TState::Forced; }
    // A close was decided: prepared or forced.
    bool Decided() const { return state_ == TState::Prepared || state_ == TState::Forced; }

private:
    enum class TState { Open, Preparing, Prepared, Forced };

    TComposerSession& session_;
    TState state_ = TState::Open;
};
