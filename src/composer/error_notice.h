#pragma once
// The one-line notices the program writes on standard error for a script that runs it: a "-tree"
// or "-vars" name not listed, an "-out" file that cannot be written.

#include <cstdio>
#include <string>

// Writes `notice` and one line feed to `standardError`, flushed. The notice stays one line
// whatever the names in it hold: each control character (a line break typed into an argument,
// say) becomes a blank.
void WriteErrorNotice(std::string notice, std::FILE* standardError);
