#pragma once
// The node lists of a tree file: each entry is a node's class name followed by the node's data.
// The node classes read and write their own data (ReadData/WriteData) and call back here for
// the list of their children.

#include "configtree/value_reader.h"
#include "configtree/value_writer.h"

class TCustomCPCConfigTreeView;
class TTreeNode;

// Written after each node's fields and in the tree's trailer; readers never check it.
inline constexpr const char* kTreeFormatVersion = "2.0";
// The deepest nesting of nodes that is read, and so also the deepest that is written: a reader
// fails beyond it with "Invalid property value", a writer with "Stream write error".
inline constexpr int kMaxTreeDepth = 1000;

class TTreeReader : public TValueReader {
public:
    TTreeReader(TStream& stream, TCustomCPCConfigTreeView& tree) : TValueReader(stream), tree_(tree) {}

    // Adds the entries of the list standing here as the last children of `parent` (top-level
    // nodes for none), up to the list's end, which is left for the caller. An unknown class name
    // fails with "Class <name> not found".
    void ReadNodes(TTreeNode* parent);

private:
    TCustomCPCConfigTreeView& tree_;
    int depth_ = 0;
};

class TTreeWriter : public TValueWriter {
public:
    using TValueWriter::TValueWriter;

    // Writes `first` and its following siblings; nodes that are not configuration nodes have no
    // stored form and are left out.
    void WriteNodes(const TTreeNode* first);

private:
    int depth_ = 0;
};
