#pragma once
// A field of an open table, bound by name or by its 1-based number. Its bytes are those of the
// table's current record; assigning to it changes that record, which the table stores when it
// moves on or is flushed.
#include "outside/pldatabase/Str4.h"

#include <memory>
#include <string>
#include <string_view>

class Data4;
struct FIELD4;

class Field4 : public Str4 {
public:
    Field4() = default;
    Field4(Data4& data, const char* name) { init(data, name); }
    Field4(Data4& data, int number) { init(data, number); }
    explicit Field4(FIELD4* field);

    // 0, or -1 when the table has no such field (an error only when the session's
    // errFieldName setting is on).
    int init(Data4& data, const char* name);
    int init(Data4& data, int number);
    int isValid() const { return field() != nullptr; }

    const char* name() const;
    int type() const;
    int decimals() const;
    int number() const;
    unsigned long len() const override;
    char* ptr() override;
    const char* ptr() const override;
    void changed() override;
    // The field's bytes with a terminating zero.
    const char* str();
    // The field's bytes in the current record; empty for a field that is not bound.
    std::string_view bytes() const;
    // The bytes after the blanks that right-align numbers and ids in their fields.
    static std::string_view afterLeadingBlanks(std::string_view bytes);

    long getLong() const;
    int getInt() const { return int(getLong()); }
    double getDouble() const;
    // The number the field holds; false, with value unchanged, for a wide field and for text that
    // is not one number: blanks, or the asterisks that stand for an empty number or one that did
    // not fit.
    bool readDouble(double& value) const;
    int isTrue() const;

    using Str4::assign;
    // Wide fields take 8-bit text as Windows-1252.
    int assign(const char* text, unsigned long length) override;
    int assignLong(long value);
    int assignInt(int value) { return assignLong(value); }
    int assignDouble(double value);
    // UTF-16LE into a wide field, zero-padded (a character pair is never split); 8-bit
    // fields take each character's Windows-1252 byte.
    int assignUnicode(const wchar_t* text);
    // A wide field's text up to its first zero unit; empty for a field of blanks, as another program
    // leaves a field it has no text for.
    std::wstring getUnicode() const;

    FIELD4* fld() const { return field(); }

private:
    FIELD4* field() const { return alive_.expired() ? nullptr : f_; }
    FIELD4* f_ = nullptr;
    std::weak_ptr<int> alive_;
};
