#pragma once
// Attributes held in a plain field whose state without a value is a marker: the reset stores the
// marker and the has-value test looks for it. Setters store what they are given.
#include "platform/framework/CString.h"
#include "shared-library/model/Object.h"
#include "shared-library/model/UnsetValue.h"

#include <cwchar>

#define PL_MARKED_ATTRIBUTE(Name, Type, ArgType, member, hasValueTest, marker)                               \
    virtual Type get##Name() const {                                                                         \
        return member;                                                                                       \
    }                                                                                                        \
    virtual void set##Name(ArgType v) {                                                                      \
        member = v;                                                                                          \
    }                                                                                                        \
    virtual bool hasValue_##Name() const {                                                                   \
        return hasValueTest;                                                                                 \
    }                                                                                                        \
    virtual void resetValue_##Name() {                                                                       \
        member = marker;                                                                                     \
    }

// A number: -99999999.0 and anything below it is no value.
#define PL_MARKED_NUMBER(Name, member)                                                                       \
    PL_MARKED_ATTRIBUTE(Name, double, double, member, UnsetValue::isSet(member), UnsetValue::kDouble)
// A text: the empty text is no value.
#define PL_MARKED_TEXT(Name, member)                                                                         \
    PL_MARKED_ATTRIBUTE(Name, CString, const CString&, member, !member.IsEmpty(), CString())
// An enumeration code: 0 ("null") is no value.
#define PL_MARKED_ENUM(Name, member)                                                                         \
    PL_MARKED_ATTRIBUTE(Name, int, int, member, member != UnsetValue::kEnum, UnsetValue::kEnum)
// A zone priority: only positive priorities are values.
#define PL_MARKED_PRIORITY(Name, member) PL_MARKED_ATTRIBUTE(Name, int, int, member, member > 0, 0)

namespace MarkedAttribute {

// Sets the attribute's integer when its text scans as one "%d" field; anything else is ignored.
template <class Setter> void readInteger(const wchar_t* name, const wchar_t* const* attrs, Setter set) {
    CString text;
    int value = 0;
    if (Object::xmlGetAttr(text, name, attrs) && std::swscanf(text.GetString(), L"%d", &value) == 1)
        set(value);
}

} // namespace MarkedAttribute
