#include "program/gnss/G2CorrectionServerList.h"

#include "program/settings/CSettingsXML.h"

#include <tinyxml2.h>

#include <algorithm>

namespace {

const wchar_t kCollection[] = L"GNSS_Correction_Servers";

CString entryName(int n) {
    CString name;
    name.Format(L"Server%02d", n);
    return name;
}

bool hasLogin(int type) {
    return type == G2CorrectionServer::kCaster || type == G2CorrectionServer::kTcpServer;
}

void writeEntry(tinyxml2::XMLElement* e, const G2CorrectionServer& s) {
    CSettingsXML::AddIntElement(e, L"Type", s.type);
    CSettingsXML::AddTextElement(e, L"Description", s.description);
    CSettingsXML::AddTextElement(e, L"Address", s.address);
    CSettingsXML::AddIntElement(e, L"Port", int(s.port));
    if (hasLogin(s.type)) {
        CSettingsXML::AddTextElement(e, L"Username", s.username);
        CSettingsXML::AddTextElement(e, L"Password", s.password);
        CSettingsXML::AddBoolElement(e, L"GGA", s.gga);
    } else if (s.type == G2CorrectionServer::kUserStation) {
        CSettingsXML::AddTextElement(e, L"UserID", s.userId);
        CSettingsXML::AddTextElement(e, L"StationID", s.stationId);
    }
}

void readEntry(tinyxml2::XMLElement* e, G2CorrectionServer& s) {
    CSettingsXML::GetIntElement(e, L"Type", s.type);
    CSettingsXML::GetTextElement(e, L"Description", s.description);
    CSettingsXML::GetTextElement(e, L"Address", s.address);
    int port = 0;
    // Only the low 16 bits of a larger number.
    if (CSettingsXML::GetIntElement(e, L"Port", port)) s.port = GnssTcpPort(port);
    CSettingsXML::GetTextElement(e, L"Username", s.username);
    CSettingsXML::GetTextElement(e, L"Password", s.password);
    CString gga;
    if (CSettingsXML::GetTextElement(e, L"GGA", gga)) {
        if (gga.CompareNoCase(L"TRUE") == 0) s.gga = 1;
        if (gga == L"FALSE") s.gga = 0;
    }
    CSettingsXML::GetTextElement(e, L"UserID", s.userId);
    CSettingsXML::GetTextElement(e, L"StationID", s.stationId);
}

} // namespace

int G2CorrectionServerList::CountByType(int type) const {
    return int(std::count_if(servers_.begin(), servers_.end(),
                             [type](const auto& s) { return type == 0 || s->type == type; }));
}

G2CorrectionServer* G2CorrectionServerList::GetAt(int index, int type) {
    if (index < 0) return nullptr;
    for (const auto& s : servers_)
        if ((type == 0 || s->type == type) && index-- == 0) return s.get();
    return nullptr;
}

G2CorrectionServer* G2CorrectionServerList::AddCopy(const G2CorrectionServer& server) {
    servers_.push_back(std::make_unique<G2CorrectionServer>(server));
    return servers_.back().get();
}

void G2CorrectionServerList::RemoveServer(const G2CorrectionServer* server) {
    auto it =
        std::find_if(servers_.begin(), servers_.end(), [server](const auto& s) { return s.get() == server; });
    if (server && it != servers_.end()) servers_.erase(it);
}

bool G2CorrectionServerList::Contains(const GnssCorrectionServer& server) const {
    return std::any_of(servers_.begin(), servers_.end(), [&server](const auto& s) {
        return s->type == server.type && s->address == server.address && s->port == server.port &&
               s->username == server.username;
    });
}

void G2CorrectionServerList::Load(tinyxml2::XMLElement* parent) {
    tinyxml2::XMLElement* collection = parent ? CSettingsXML::FindChild(kCollection, parent) : nullptr;
    if (!collection) return;
    for (int n = 0;; ++n) {
        tinyxml2::XMLElement* entry = CSettingsXML::FindChild(entryName(n), collection);
        if (!entry) return;
        G2CorrectionServer server;
        readEntry(entry, server);
        AddCopy(server);
    }
}

int G2CorrectionServerList::Save(tinyxml2::XMLElement* parent) const {
    if (servers_.empty() || !parent) return 0;
    tinyxml2::XMLElement* collection = parent->InsertNewChildElement(CString(kCollection).utf8().c_str());
    if (!collection) return 0;
    for (std::size_t i = 0; i < servers_.size(); ++i) {
        // A failed entry keeps its number: no later entry moves into it.
        if (tinyxml2::XMLElement* entry = collection->InsertNewChildElement(entryName(int(i)).utf8().c_str()))
            writeEntry(entry, *servers_[i]);
    }
    return int(servers_.size());
}
