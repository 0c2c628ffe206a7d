#pragma once
// A point's name and time stamp, with the flags that tell whether each counts as set, in one
// buffer: the name in CompactText's form, then the stamp, a stamp of the program's own form
// ("2026-12-29T23:45:00") packed in seven bytes. A project of a million points then holds a short
// name and its stamp without an allocation of their own.
#include "platform/framework/CString.h"

#include <cstdint>
#include <string>
#include <string_view>

class PointTexts {
public:
    CString Name() const;
    // The name into name, its room reused.
    void ReadName(CString& into) const;
    void SetName(const CString& name);
    bool HasName() const { return (flags_ & kHasName) != 0; }
    void SetHasName(bool on) { flag(kHasName, on); }

    CString TimeStamp() const;
    void SetTimeStamp(const CString& stamp);
    bool HasTimeStamp() const { return (flags_ & kHasTimeStamp) != 0; }
    void SetHasTimeStamp(bool on) { flag(kHasTimeStamp, on); }

    // The forms are one a text, so equal forms are equal texts.
    bool operator==(const PointTexts& other) const = default;

private:
    enum : std::uint8_t { kHasName = 1, kHasTimeStamp = 2, kNameWide = 4, kStampWide = 8, kStampPacked = 16 };

    void flag(std::uint8_t which, bool on) { flags_ = std::uint8_t(on ? flags_ | which : flags_ & ~which); }
    std::string_view name() const { return std::string_view(bytes_).substr(0, nameBytes_); }
    std::string_view stamp() const { return std::string_view(bytes_).substr(nameBytes_); }

    std::string bytes_;
    std::uint32_t nameBytes_ = 0;
    std::uint8_t flags_ = 0;
};
