#pragma once
// Without a display it can open (none named, or one that does not answer), the toolkit ends the
// process while the application object is made: it aborts (status 134) after a page of messages
// about its platform plug-ins. While a TDisplayRequired waits for Met(), that end is instead one
// line on standard error saying that the program needs a display, and exit status 1. A platform
// chosen explicitly (QT_QPA_PLATFORM=offscreen) that starts is not affected.
//
// The toolkit's other messages of that time are held back, as they may only lead up to that end,
// and passed on by Met().

class TDisplayRequired {
public:
    TDisplayRequired();
    // As Met(), unless that was called.
    ~TDisplayRequired();
    TDisplayRequired(const TDisplayRequired&) = delete;
    TDisplayRequired& operator=(const TDisplayRequired&) = delete;

    // The application object is made, so a display is open: the messages held back are passed on
    // and the toolkit's own message handling returns.
    void Met();

private:
    bool waiting_ = true;
};
