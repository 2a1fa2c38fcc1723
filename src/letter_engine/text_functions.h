// Text-function calls in the letter: $Name("text") applies the function Name to the text, and
// $First|Second("text") applies several in turn. Calls do not nest and never span a line break.
#pragma once

#include "letter_engine/perl_regex.h"

#include <string>

// The call syntax; compiled ungreedy, so the argument ends at the first `")`.
inline constexpr const char* kTextFunctionPattern = R"re(\$([a-zA-Z\|]+)\("(.*)"\))re";

// Evaluates every call, leftmost first, until none is left. A pattern or matching error of
// `regex` ends the evaluation; calls already replaced stay replaced.
void ApplyTextFunctions(std::string& text, PerlRegEx& regex);
// The same, building the result in `scratch`, which then takes the old text (see
// ReplaceAllReusing).
void ApplyTextFunctions(std::string& text, PerlRegEx& regex, std::string& scratch);

// One function: "SentenceCase", "TitleCase", "LowerCase", "UpperCase" or "RemoveAfterAt"; any
// other name gives "ERROR:TextReplacementFunctionNotKnown:" + name + ".".
std::string ApplyTextFunction(const std::string& name, const std::string& text);
