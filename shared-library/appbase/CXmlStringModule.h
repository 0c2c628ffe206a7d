#pragma once
// A string table read from strings XML files: <strings><string id="N">text</string>...</strings>.
#include "shared-library/appbase/CResourceModule.h"

#include <filesystem>
#include <unordered_map>

class CXmlStringModule : public CResourceModule {
public:
    // Reads every "strings*.xml" of the folder in name order; a later file's text wins.
    // Unreadable or malformed files are skipped.
    explicit CXmlStringModule(const std::filesystem::path& folder);
    std::optional<CString> LoadString(UINT id) const override;
    bool IsEmpty() const { return texts_.empty(); }
    size_t Count() const { return texts_.size(); }

private:
    void readFile(const std::filesystem::path& file);
    std::unordered_map<UINT, CString> texts_;
};
