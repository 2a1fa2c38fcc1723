#pragma once
// The busy cursor over every window of the program for the lifetime of the object, for work that
// holds the window for a moment (reading a large file and showing it), so that the window does
// not look frozen. Nests.

class TBusyCursor {
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};
