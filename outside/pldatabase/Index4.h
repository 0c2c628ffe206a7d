#pragma once
// An index of a table: a set of tags. The production index has the table's name with ".cdx".
#include "outside/pldatabase/Codes4.h"
#include "outside/pldatabase/IndexFile4.h"

#include <memory>

class Data4;
struct DATA4;
struct INDEX4;

class Index4 {
public:
    Index4() = default;

    // Opens the index named (".cdx" added) or, without a name, the production index.
    int open(Data4& data, const char* name = nullptr);
    // Writes the tag definitions and builds the tags; r4unique when a unique tag found a
    // duplicate key (the tags are built anyway).
    int create(Data4& data, const char* name, const TAG4INFO* tags);
    int close();
    int isValid() const { return index() != nullptr; }

private:
    INDEX4* index() const { return alive_.expired() ? nullptr : index_; }
    int attach(DATA4* table, const std::string& path, const std::vector<TagDef4>& defs);

    INDEX4* index_ = nullptr;
    DATA4* table_ = nullptr;
    std::weak_ptr<int> alive_;
};
