#pragma once
// The index file holds only the definitions of its tags (name, expression, filter, unique,
// descending) as lines of text; the keys themselves are built in memory when it is opened.
#include <string>
#include <vector>

struct TagDef4 {
    std::string name;
    std::string expression;
    std::string filter;
    int unique = 0;
    bool descending = false;
};

// Written through a temporary file and a rename.
bool writeIndexFile4(const std::string& path, const std::vector<TagDef4>& tags);
// False for a missing, unreadable or malformed file.
bool readIndexFile4(const std::string& path, std::vector<TagDef4>& tags);
// A field name: 1 to 10 of A-Z, 0-9 and _, starting with a letter (case ignored).
bool validFieldName4(const std::string& name);
// A tag name: the same characters, up to 32 of them.
bool validTagName4(const std::string& name);
