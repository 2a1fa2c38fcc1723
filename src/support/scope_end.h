#pragma once
// Work that ends a scope and may throw, run from a destructor: its exception reaches the caller as
// any other would, but while the scope is being left by another exception, that one goes on and
// the work's own is dropped (two at once would end the program). Create it where the scope starts.

#include <exception>

class TScopeEnd
{
public:
    TScopeEnd() : unwinding_(std::uncaught_exceptions()) {}

    template <typename Work> void Run(Work&& work) const
    {
        if (std::uncaught_exceptions() == unwinding_) {
            work();
            return;
        }
        try {
            work();
        } catch (...) {
            // The exception already on its way is the one the caller sees.
        }
    }

private:
    int unwinding_;
};
