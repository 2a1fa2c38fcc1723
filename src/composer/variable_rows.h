// The variable set of the main window: ordered rows of "Name=Value" text, with the lookup rules of
// a value-list grid. Every change calls OnChange at once, before the changing call returns.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TVariableRows {
public:
    int Count() const { return static_cast<int>(rows_.size()); }
    // The text of row `index`; "" outside the rows.
    const std::string& Strings(int index) const;
    const std::vector<std::string>& Rows() const { return rows_; }

    void Clear();
    // Replaces every row at once (one change).
    void SetRows(std::vector<std::string> rows);
    // Appends the row key + "=" + value.
    void Append(const std::string& key, const std::string& value);
    // Sets the value of the first row whose name equals `name` without regard to letter case,
    // keeping that row's name; appends a row when there is none.
    void SetValue(const std::string& name, const std::string& value);
    // Index of that first row, or -1.
    int IndexOfName(const std::string& name) const;

    std::function<void()> OnChange;

private:
    void changed();

    std::vector<std::string> rows_;
};
