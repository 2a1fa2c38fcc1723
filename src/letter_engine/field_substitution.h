// Fills in the fields of the variable rows: for each row in order, every "%" + name + "%" becomes
// the row's value, with exactly the bytes that one replace-all pass per row gives (each pass left
// to right, never searching its own replacements again; later rows see what earlier rows put in,
// and a field may form across the edge of a replacement).
//
// A row whose value is its own field changes nothing and is passed over. A few rows over a
// letter take plain passes, each a search that skips from "%" sign to "%" sign. Many rows over a
// large letter take the runs: every field starts and ends with "%", so the text is kept as the
// runs between its "%" signs; a row can only match runs that equal its name, which a hash index
// finds at once, and a replacement changes only the runs around it. A row whose field does not
// occur then costs a lookup, and the work grows with the text and the number of replacements,
// not with rows x text. A letter of little else than "%" signs goes back to plain passes, which
// need less memory than runs.
#pragma once

#include "letter_engine/row_text.h"

#include <memory>
#include <string>

class TFieldSubstitution
{
public:
    // How the rows are applied: chosen by the sizes, or always starting with the runs, or plain
    // passes only. Every way gives the same bytes; tests compare them.
    enum class Method { Chosen, Runs, PlainPasses };

    explicit TFieldSubstitution(Method method = Method::Chosen);
    ~TFieldSubstitution();
    TFieldSubstitution(const TFieldSubstitution&) = delete;
    TFieldSubstitution& operator=(const TFieldSubstitution&) = delete;

    // Each row is "Name=Value": the name is the text before the first "=" (the whole row without
    // one), the value the text after it. Nothing is trimmed. The result is built in `scratch`,
    // which then takes the old text; like the lists kept inside, a `scratch` kept from call to
    // call lets refreshing a large letter again allocate nothing new.
    void Substitute(std::string& text, const TRowText& rows, std::string& scratch);

private:
    class Runs;
    Method method_;
    std::unique_ptr<Runs> runs_;
};
