#pragma once
// The device's autostart list ("\NandFlash\AutoInstall\Shutcut.ini"): a line list in UTF-16 (after
// the bytes FF FE) or in 8-bit text, one program per line.
#include <filesystem>

// Appends the launcher's line when no line of the list names the product ("Quovale", with case;
// in an 8-bit list anywhere in the text): CR LF before it, and in an 8-bit list CR LF after it too.
// 1 when the list names the product afterwards, 0 when it cannot be read and written. A missing
// list is never created; the list is replaced whole, so a failed write leaves it as it was.
int AddToAutostartList(const std::filesystem::path& list);
