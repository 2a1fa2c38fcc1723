#pragma once
// Line-end conversion between the CR LF of views and files and the LF of the text engine.

#include <string>

// Puts a CR before every LF that does not already follow one (also before an LF at the start).
void ZB_LfToCrlf(std::string& text);

// Turns every CR LF into LF; lone CRs stay.
void ZB_CrlfToLf(std::string& text);

// Writes every CR LF pair, every other CR and every other LF as CR LF; other bytes pass unchanged.
std::string NormalizeLineEndsToCrlf(const std::string& text);
