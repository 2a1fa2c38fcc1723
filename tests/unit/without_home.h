#pragma once
// Models a user whose home cannot be found at all: HOME is empty and the password database names
// no home either. Both come back when the object goes.

#include "platform/special_folders.h"
#include "scoped_env.h"

class WithoutHome
{
public:
    WithoutHome() : previous_(platform::SetHomeLookup([] { return std::string(); })) { env_.set("HOME", ""); }
    ~WithoutHome() { platform::SetHomeLookup(previous_); }
    WithoutHome(const WithoutHome&) = delete;
    WithoutHome& operator=(const WithoutHome&) = delete;

private:
    testing_env::ScopedEnv env_;
    platform::HomeLookup previous_;
};
