#pragma once
// Window style values written in dialog templates: numbers, or the standard style names joined by '|'.
#include "platform/system/Types.h"

#include <optional>
#include <string_view>

// Empty text is 0; an unknown name or a bad number gives no value.
std::optional<DWORD> ParseStyle(std::string_view text);
