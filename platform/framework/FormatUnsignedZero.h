#pragma once
// Formatting for files that other programs read: as FormatText, but a fixed-point number that
// rounds to zero at its precision is written without a sign ("0.0000", never "-0.0000").
#include "platform/framework/FormatArg.h"

std::wstring FormatWideUnsignedZero(std::wstring_view format, std::span<const FormatArg> args);

template <class... A> std::wstring FormatTextUnsignedZero(std::wstring_view format, const A&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return FormatWideUnsignedZero(format, std::span<const FormatArg>(list, sizeof...(A)));
}
