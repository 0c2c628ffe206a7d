#include "shared-library/appbase/CXmlStringModule.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <tinyxml.h>
#include <vector>

CXmlStringModule::CXmlStringModule(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("strings", 0) == 0 && entry.path().extension() == ".xml")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        readFile(file);
}

void CXmlStringModule::readFile(const std::filesystem::path& file) {
    TiXmlDocument doc;
    if (!doc.LoadFile(file.string().c_str(), TIXML_ENCODING_UTF8)) return;
    const TiXmlElement* root = doc.RootElement();
    if (!root) return;
    for (const TiXmlElement* e = root->FirstChildElement("string"); e; e = e->NextSiblingElement("string")) {
        const char* idText = e->Attribute("id");
        if (!idText) continue;
        UINT id = 0;
        const char* end = idText + std::strlen(idText);
        const auto [ptr, err] = std::from_chars(idText, end, id);
        if (err != std::errc() || ptr != end) continue;
        const char* text = e->GetText();
        texts_[id] = CString::FromUtf8(text ? text : "");
    }
}

std::optional<CString> CXmlStringModule::LoadString(UINT id) const {
    const auto it = texts_.find(id);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}
