#pragma once
// The engine's expressions (tag keys, filters, queries and sorts) as a small tree, evaluated
// against one record's bytes. Only what the tables use is known: field names (optionally
// behind "alias->"), numbers, quoted texts, .T./.F., + and -, comparisons, .NOT./.AND./.OR.
// (in that order of binding), and the functions DELETED(), STR(), ASCEND() and DESCEND().
#include "outside/pldatabase/DbfFile.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Expr4 {
public:
    enum class Type { Char, Num, Logical };

    // The tree of text over the given fields, or null (with e4expr or e4fieldName in *error).
    static std::unique_ptr<Expr4> parse(std::string_view text, const std::vector<DbfField>& fields,
                                        std::string_view alias, int* error);
    ~Expr4();

    Type type() const;
    const std::string& source() const { return source_; }
    // The key bytes of a record: text as stored (wide text by UTF-16 code unit), numbers
    // encoded so that bytes order like the values, logicals as T or F.
    std::string key(const char* record) const;
    // The same bytes into out, keyLength() of them.
    void writeKey(const char* record, char* out) const;
    int keyLength() const;
    bool isTrue(const char* record) const;

    struct Node;

private:
    Expr4(std::string source, std::unique_ptr<Node> root);
    std::string source_;
    std::unique_ptr<Node> root_;
};

// The 8-byte key of a number: byte order is value order.
std::string numberKey4(double value);
