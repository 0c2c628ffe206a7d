#pragma once
// A tag (one order) of a table's open index, bound by name.
#include <memory>

class Data4;
class Tag4Keys;
struct DATA4;

class Tag4 {
public:
    Tag4() = default;
    Tag4(Data4& data, const char* name) { init(data, name); }

    // 0, or -1 when no open index of the table has the tag.
    int init(Data4& data, const char* name);
    int isValid() const { return keys() != nullptr; }
    const char* name() const;
    const char* expr() const;
    const char* filter() const;
    int descending() const;
    int unique() const;
    // The rule for duplicate keys: 0 allows them, r4unique refuses them.
    int unique(short code);

    Tag4Keys* keys() const { return alive_.expired() ? nullptr : keys_; }
    DATA4* table() const { return keys() ? table_ : nullptr; }

private:
    Tag4Keys* keys_ = nullptr;
    DATA4* table_ = nullptr;
    std::weak_ptr<int> alive_;
};
