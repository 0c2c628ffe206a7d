#pragma once
// Table and index paths as the program passes them, made into host paths.
#include <string>

// The path with the extension added when its last component has none.
std::string withExtension4(const std::string& path, const char* extension);
// The path with its extension (if any) replaced.
std::string replaceExtension4(const std::string& path, const char* extension);
// The host path of a device path ("\\Jobs\\A.dbf"); empty when it would leave the device root.
std::string hostPath4(const char* path);
bool fileExists4(const std::string& hostPath);
