/*
 * Turns the text of an expression over a table's fields into a typed tree, and evaluates that tree
 * against raw record bytes to give a sort key or a truth value. Expr4::parse runs a recursive
 * descent parser that settles every node's type and text length as it builds, so evaluation has no
 * type errors to report. keyOf and numberKey4 encode results so that plain byte comparison gives
 * the value order. The finished tree holds copies of the fields and literals it uses, and
 * evaluation changes nothing in it.
 */
#include "outside/pldatabase/Expr4.h"

#include "outside/pldatabase/Codes4.h"
#include "outside/pldatabase/Number4.h"

#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace {

// Also bounds the recursion of evaluation: a chain such as 1+1+1 is built in a loop that kMaxDepth
// does not count, yet it makes a tree one level deeper per operator.
constexpr size_t kMaxText = 1024;
// Counts nested parser calls, not parentheses. A parenthesis passes through orExpr, andExpr and
// primary, so it costs three levels on top of the outermost three: nine nested pairs reach 30 and
// parse, a tenth would need 33 and fails.
constexpr int kMaxDepth = 32;

enum class Op {
    Field,
    Number,
    Text,
    Logical,
    Deleted,
    Str,
    Ascend,
    Descend,
    Concat,
    Add,
    Sub,
    Compare,
    And,
    Or,
    Not
};
enum class Cmp { Eq, Ne, Lt, Gt, Le, Ge };

// The result of evaluating a node. Only the member that type selects carries the result; the
// others keep their defaults.
struct Value {
    Expr4::Type type = Expr4::Type::Logical;
    std::string text;
    double num = 0;
    bool logical = false;
};

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper((unsigned char)a[i]) != std::toupper((unsigned char)b[i])) return false;
    return true;
}

// Swaps the bytes of each 16-bit unit, low byte first in the record, so that a bytewise comparison
// orders by the unit's value: 41 00 becomes 00 41. An odd last byte stays where it is.
std::string wideKey(const char* p, int len) {
    std::string s(p, size_t(len));
    for (size_t i = 0; i + 1 < s.size(); i += 2)
        std::swap(s[i], s[i + 1]);
    return s;
}

} // namespace

// Eight bytes, most significant first, whose memcmp order is the numeric order. 1.0 (3F F0 00 ...)
// becomes BF F0 00 ..., and -1.0 (BF F0 00 ...) becomes 40 0F FF ..., which sorts before it.
std::string numberKey4(double value) {
    if (value == 0) value = 0; // one key for both zeros
    auto bits = std::bit_cast<std::uint64_t>(value);
    // Negatives have all bits flipped, because a larger magnitude must sort lower; the rest only
    // gain the top bit, which puts them above all negatives.
    bits = (bits >> 63) ? ~bits : bits | (std::uint64_t(1) << 63);
    std::string key(8, '\0');
    for (int i = 0; i < 8; ++i)
        key[size_t(i)] = char((bits >> (56 - 8 * i)) & 0xFF);
    return key;
}

struct Expr4::Node {
    Op op;
    Expr4::Type type = Expr4::Type::Logical;
    int len = 0; // of a text result
    // None for a field, a constant or DELETED(), one for STR, ASCEND, DESCEND and .NOT., two for
    // the binary operators.
    std::vector<std::unique_ptr<Node>> args;
    DbfField field;
    double num = 0;
    std::string text;
    bool logical = false;
    Cmp cmp = Cmp::Eq;
    // Used by STR alone; these defaults apply when the call leaves its second or third argument
    // out.
    int width = 10, decimals = 0;

    Value eval(const char* rec) const;
    // A logical node's value, without building values for the logical nodes under it.
    bool test(const char* rec) const;
};

namespace {

// Numbers give 8 bytes and logicals 1, which keyLength() and the parser's length for ASCEND and
// DESCEND repeat, so the three must change together. "F" sorts before "T", hence false before
// true.
std::string keyOf(const Value& v) {
    switch (v.type) {
    case Expr4::Type::Num:
        return numberKey4(v.num);
    case Expr4::Type::Logical:
        return v.logical ? "T" : "F";
    default:
        return v.text;
    }
}

// Looks at a's type alone, since the parser refuses a comparison of unlike types. The shorter text
// is padded with blanks, so "AB" equals "AB  ", and memcmp compares the bytes as unsigned.
int compareValues(const Value& a, const Value& b) {
    if (a.type == Expr4::Type::Num) return a.num < b.num ? -1 : a.num > b.num ? 1 : 0;
    if (a.type == Expr4::Type::Logical) return int(a.logical) - int(b.logical);
    std::string x = a.text, y = b.text;
    if (x.size() < y.size()) x.resize(y.size(), ' ');
    if (y.size() < x.size()) y.resize(x.size(), ' ');
    int c = std::memcmp(x.data(), y.data(), x.size());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool holds(Cmp cmp, int c) {
    switch (cmp) {
    case Cmp::Eq:
        return c == 0;
    case Cmp::Ne:
        return c != 0;
    case Cmp::Lt:
        return c < 0;
    case Cmp::Gt:
        return c > 0;
    case Cmp::Le:
        return c <= 0;
    default:
        return c >= 0;
    }
}

Value fieldValue(const DbfField& f, const char* rec) {
    Value v;
    const char* p = rec + f.offset;
    switch (f.type) {
    case 'N':
    case 'F':
        v.type = Expr4::Type::Num;
        v.num = parseNumber4(std::string_view(p, size_t(f.len)));
        break;
    case 'L':
        v.type = Expr4::Type::Logical;
        // strchr also finds the string's terminator, so without the second test a zero byte in the
        // record would count as true.
        v.logical = std::strchr("TtYy", *p) && *p;
        break;
    case 'W':
        v.type = Expr4::Type::Char;
        v.text = wideKey(p, f.len);
        break;
    default:
        v.type = Expr4::Type::Char;
        v.text.assign(p, size_t(f.len));
    }
    return v;
}

} // namespace

// Operands are read through the member their operator needs without a check, because the parser
// has already refused any other type. A new operator needs the same check there. The record must
// be whole: fields are read at their offsets with no bounds test.
Value Expr4::Node::eval(const char* rec) const {
    Value v;
    v.type = type;
    switch (op) {
    case Op::Field:
        return fieldValue(field, rec);
    case Op::Number:
        v.num = num;
        break;
    case Op::Text:
        v.text = text;
        break;
    case Op::Logical:
        v.logical = logical;
        break;
    case Op::Deleted:
        v.logical = rec[0] == '*';
        break;
    case Op::Str:
        v.text = formatNumber4(args[0]->eval(rec).num, width, decimals);
        break;
    case Op::Ascend:
        v.text = keyOf(args[0]->eval(rec));
        break;
    case Op::Descend:
        v.text = keyOf(args[0]->eval(rec));
        // Complementing every byte reverses the order of keys of equal length: "A" (41) becomes BE
        // and "B" (42) becomes BD, so B now sorts first.
        for (char& c : v.text)
            c = char(~(unsigned char)c);
        break;
    case Op::Concat:
        v.text = args[0]->eval(rec).text + args[1]->eval(rec).text;
        break;
    case Op::Add:
        v.num = args[0]->eval(rec).num + args[1]->eval(rec).num;
        break;
    case Op::Sub:
        v.num = args[0]->eval(rec).num - args[1]->eval(rec).num;
        break;
    case Op::Compare:
        v.logical = holds(cmp, compareValues(args[0]->eval(rec), args[1]->eval(rec)));
        break;
    case Op::And:
        v.logical = args[0]->eval(rec).logical && args[1]->eval(rec).logical;
        break;
    case Op::Or:
        v.logical = args[0]->eval(rec).logical || args[1]->eval(rec).logical;
        break;
    case Op::Not:
        v.logical = !args[0]->eval(rec).logical;
        break;
    }
    return v;
}

bool Expr4::Node::test(const char* rec) const {
    switch (op) {
    case Op::Deleted:
        return rec[0] == '*';
    case Op::Logical:
        return logical;
    case Op::Not:
        return !args[0]->test(rec);
    case Op::And:
        return args[0]->test(rec) && args[1]->test(rec);
    case Op::Or:
        return args[0]->test(rec) || args[1]->test(rec);
    // Fields and comparisons need their operands' values, so they go through eval.
    default:
        return eval(rec).logical;
    }
}

namespace {

using NodePtr = std::unique_ptr<Expr4::Node>;

// Recursive descent, loosest binding first: .OR., .AND., .NOT., one comparison, + and -, then
// primaries. A null node means failure and is passed up by every caller, which ends the parse;
// that is why failing paths need not restore depth_.
class Parser {
public:
    Parser(std::string_view text, const std::vector<DbfField>& fields, std::string_view alias)
        : s_(text), fields_(fields), alias_(alias) {}

    NodePtr parseAll() {
        NodePtr n = orExpr();
        skipBlanks();
        // Text left over after a complete expression is an error, so "A=B=C" is refused:
        // comparison() takes one operator and leaves "=C".
        if (n && pos_ != s_.size()) return fail();
        return n;
    }
    // What parse() reports on failure; fieldRef replaces it when a name matches no field.
    int error = e4expr;

private:
    NodePtr fail() { return nullptr; }

    static NodePtr make(Op op, Expr4::Type type, int len = 0) {
        auto n = std::make_unique<Expr4::Node>();
        n->op = op;
        n->type = type;
        n->len = len;
        return n;
    }
    static NodePtr binary(Op op, Expr4::Type type, NodePtr a, NodePtr b, int len = 0) {
        NodePtr n = make(op, type, len);
        n->args.push_back(std::move(a));
        n->args.push_back(std::move(b));
        return n;
    }

    void skipBlanks() {
        while (pos_ < s_.size() && std::isspace((unsigned char)s_[pos_]))
            ++pos_;
    }
    // Consumes a word such as ".AND." or a symbol when it comes next.
    bool accept(std::string_view word) {
        skipBlanks();
        // The length is tested first so that a word running past the end does not match. Blanks
        // stay skipped even when the word is not there.
        if (s_.size() - pos_ < word.size() || !iequals(s_.substr(pos_, word.size()), word)) return false;
        pos_ += word.size();
        return true;
    }
    bool deeper() { return ++depth_ <= kMaxDepth; }

    // Builds a left-leaning tree: A .OR. B .OR. C becomes (A .OR. B) .OR. C. The operand types are
    // checked only once the operator has been seen, so a lone number or text passes through
    // unchanged.
    NodePtr logicalChain(Op op, std::string_view word, NodePtr (Parser::*next)()) {
        if (!deeper()) return fail();
        NodePtr left = (this->*next)();
        while (left && accept(word)) {
            NodePtr right = (this->*next)();
            if (!right || left->type != Expr4::Type::Logical || right->type != Expr4::Type::Logical)
                return fail();
            left = binary(op, Expr4::Type::Logical, std::move(left), std::move(right));
        }
        --depth_;
        return left;
    }
    NodePtr orExpr() { return logicalChain(Op::Or, ".OR.", &Parser::andExpr); }
    NodePtr andExpr() { return logicalChain(Op::And, ".AND.", &Parser::notExpr); }

    // Its operand is a whole comparison, so .NOT. A = B negates the result of A = B.
    NodePtr notExpr() {
        if (!accept(".NOT.")) return comparison();
        if (!deeper()) return fail();
        NodePtr arg = notExpr();
        --depth_;
        if (!arg || arg->type != Expr4::Type::Logical) return fail();
        NodePtr n = make(Op::Not, Expr4::Type::Logical);
        n->args.push_back(std::move(arg));
        return n;
    }

    bool comparisonOp(Cmp& cmp) {
        // Two-character symbols come before their one-character prefixes; otherwise "<=" would be
        // taken as "<" and the "=" left behind would fail as an operand.
        static const std::pair<std::string_view, Cmp> ops[] = {
            {"<>", Cmp::Ne}, {"!=", Cmp::Ne}, {"<=", Cmp::Le}, {">=", Cmp::Ge},
            {"#", Cmp::Ne},  {"=", Cmp::Eq},  {"<", Cmp::Lt},  {">", Cmp::Gt}};
        for (const auto& [text, c] : ops)
            if (accept(text)) {
                cmp = c;
                return true;
            }
        return false;
    }

    NodePtr comparison() {
        NodePtr left = additive();
        Cmp cmp;
        if (!left || !comparisonOp(cmp)) return left;
        NodePtr right = additive();
        if (!right || right->type != left->type) return fail();
        NodePtr n = binary(Op::Compare, Expr4::Type::Logical, std::move(left), std::move(right));
        n->cmp = cmp;
        return n;
    }

    // Both sides must have the same type. Numbers take + and -, text takes + only, and logicals
    // take neither.
    NodePtr additive() {
        NodePtr left = primary();
        while (left) {
            bool plus = accept("+");
            if (!plus && !accept("-")) break;
            NodePtr right = primary();
            if (!right || right->type != left->type) return fail();
            if (left->type == Expr4::Type::Char && plus) {
                // Taken before the call below, whose arguments move both nodes away.
                const int len = left->len + right->len;
                left = binary(Op::Concat, Expr4::Type::Char, std::move(left), std::move(right), len);
            } else if (left->type == Expr4::Type::Num)
                left = binary(plus ? Op::Add : Op::Sub, Expr4::Type::Num, std::move(left), std::move(right));
            else
                return fail();
        }
        return left;
    }

    NodePtr primary() {
        if (!deeper()) return fail();
        NodePtr n = primaryInner();
        --depth_;
        return n;
    }

    // There is no sign here: a minus is an operator between two operands, so a negative constant
    // has to be written as 0-1.
    NodePtr primaryInner() {
        skipBlanks();
        if (pos_ >= s_.size()) return fail();
        char c = s_[pos_];
        if (accept("(")) {
            NodePtr n = orExpr();
            return n && accept(")") ? std::move(n) : fail();
        }
        // Must come before the number test, which also accepts a leading dot. After a match pos_
        // is past the closing dot, so the letter is two characters back.
        if (accept(".T.") || accept(".F.")) {
            NodePtr n = make(Op::Logical, Expr4::Type::Logical);
            n->logical = std::toupper((unsigned char)s_[pos_ - 2]) == 'T';
            return n;
        }
        if (c == '\'' || c == '"') return textLiteral(c);
        if (std::isdigit((unsigned char)c) || c == '.') return number();
        if (std::isalpha((unsigned char)c) || c == '_') return nameOrCall();
        return fail();
    }

    // The literal runs to the next quote of the same kind, with no escapes, so the other kind may
    // stand inside it. For 'AB' at position 0 the end is 3 and the length 3 - 0 - 1 = 2.
    NodePtr textLiteral(char quote) {
        size_t end = s_.find(quote, pos_ + 1);
        if (end == std::string_view::npos) return fail();
        NodePtr n = make(Op::Text, Expr4::Type::Char, int(end - pos_ - 1));
        n->text = std::string(s_.substr(pos_ + 1, end - pos_ - 1));
        pos_ = end + 1;
        return n;
    }

    NodePtr number() {
        size_t start = pos_;
        while (pos_ < s_.size() && (std::isdigit((unsigned char)s_[pos_]) || s_[pos_] == '.'))
            ++pos_;
        NodePtr n = make(Op::Number, Expr4::Type::Num);
        n->num = parseNumber4(s_.substr(start, pos_ - start));
        return n;
    }

    std::string_view identifier() {
        size_t start = pos_;
        while (pos_ < s_.size() && (std::isalnum((unsigned char)s_[pos_]) || s_[pos_] == '_'))
            ++pos_;
        return s_.substr(start, pos_ - start);
    }

    // A name is a call only when a parenthesis follows, so a field may share a function's name. A
    // prefix before -> must be this table's alias.
    NodePtr nameOrCall() {
        std::string_view name = identifier();
        if (accept("->")) {
            if (!iequals(name, alias_)) return fail();
            skipBlanks();
            return fieldRef(identifier());
        }
        if (accept("(")) return call(name);
        return fieldRef(name);
    }

    NodePtr fieldRef(std::string_view name) {
        for (const DbfField& f : fields_)
            if (iequals(f.name, name)) {
                bool num = f.type == 'N' || f.type == 'F';
                bool logical = f.type == 'L';
                NodePtr n = make(Op::Field,
                                 num       ? Expr4::Type::Num
                                 : logical ? Expr4::Type::Logical
                                           : Expr4::Type::Char,
                                 f.len);
                // A copy, so the tree does not depend on the caller's field list after parsing.
                n->field = f;
                return n;
            }
        error = e4fieldName;
        return fail();
    }

    // Accepts a constant only: 5+5 is an addition node and is refused. The range is tested before
    // the conversion, which drops any fraction, so a width of 10.5 becomes 10.
    bool integerArg(int& out, int lo, int hi) {
        if (!accept(",")) return false;
        NodePtr n = additive();
        if (!n || n->op != Op::Number || n->num < lo || n->num > hi) return false;
        out = int(n->num);
        return true;
    }

    // DELETED is handled first because it takes no argument; the other functions need one. STR's
    // decimals can be given only after a width, and the width becomes the length of its text.
    NodePtr call(std::string_view name) {
        if (iequals(name, "DELETED")) return accept(")") ? make(Op::Deleted, Expr4::Type::Logical) : fail();
        NodePtr arg = orExpr();
        if (!arg) return fail();
        NodePtr n;
        if (iequals(name, "STR")) {
            if (arg->type != Expr4::Type::Num) return fail();
            n = make(Op::Str, Expr4::Type::Char);
            skipBlanks();
            if (pos_ < s_.size() && s_[pos_] == ',' && !integerArg(n->width, 1, 255)) return fail();
            skipBlanks();
            if (pos_ < s_.size() && s_[pos_] == ',' && !integerArg(n->decimals, 0, 15)) return fail();
            n->len = n->width;
        } else if (iequals(name, "ASCEND") || iequals(name, "DESCEND")) {
            int len = arg->type == Expr4::Type::Num ? 8 : arg->type == Expr4::Type::Logical ? 1 : arg->len;
            n = make(iequals(name, "ASCEND") ? Op::Ascend : Op::Descend, Expr4::Type::Char, len);
        } else {
            return fail();
        }
        n->args.push_back(std::move(arg));
        return accept(")") ? std::move(n) : fail();
    }

    std::string_view s_;
    const std::vector<DbfField>& fields_;
    std::string_view alias_;
    size_t pos_ = 0;
    int depth_ = 0;
};

} // namespace

// Null on failure, with the reason in error when the caller passes one; on success error holds
// r4success.
std::unique_ptr<Expr4> Expr4::parse(std::string_view text, const std::vector<DbfField>& fields,
                                    std::string_view alias, int* error) {
    if (error) *error = r4success;
    if (text.size() > kMaxText) {
        if (error) *error = e4expr;
        return nullptr;
    }
    Parser p(text, fields, alias);
    NodePtr root = p.parseAll();
    if (!root) {
        if (error) *error = p.error;
        return nullptr;
    }
    return std::unique_ptr<Expr4>(new Expr4(std::string(text), std::move(root)));
}

Expr4::Expr4(std::string source, std::unique_ptr<Node> root)
    : source_(std::move(source)), root_(std::move(root)) {}
// Defined here because destroying root_ needs the complete Node, which only this file has.
Expr4::~Expr4() = default;

Expr4::Type Expr4::type() const {
    return root_->type;
}

int Expr4::keyLength() const {
    switch (root_->type) {
    case Type::Num:
        return 8;
    case Type::Logical:
        return 1;
    default:
        return root_->len;
    }
}

std::string Expr4::key(const char* record) const {
    return keyOf(root_->eval(record));
}

// Writes up to keyLength() bytes and no terminator, so out must have room for that many.
void Expr4::writeKey(const char* record, char* out) const {
    // A key of one text field, as most are, is the field's bytes as they stand.
    const bool textField = root_->op == Op::Field && root_->type == Type::Char && root_->field.type != 'W';
    if (textField) {
        std::memcpy(out, record + root_->field.offset, size_t(root_->field.len));
        return;
    }
    key(record).copy(out, size_t(keyLength()));
}

// An expression that is not logical is true for no record.
bool Expr4::isTrue(const char* record) const {
    return root_->type == Type::Logical && root_->test(record);
}
