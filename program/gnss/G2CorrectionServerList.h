#pragma once
// The user's saved correction servers, kept in "Settings.xml" as the collection
// "GNSS_Correction_Servers" with one element "ServerNN" per entry (NN its 0-based place, all
// types counted). Types: 1 an NTRIP caster, 2 a TCP correction server (both with user name,
// password and the GGA flag), 3 a server that knows the user by a user id and a station id. The
// mount point and the format come from the old profiles' import and are not stored.
#include "platform/framework/CString.h"
#include "program/gnss/CGnssServices.h"

#include <memory>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

struct G2CorrectionServer : GnssCorrectionServer {
    static constexpr int kCaster = 1;
    static constexpr int kTcpServer = 2;
    static constexpr int kUserStation = 3;

    CString userId;
    CString stationId;
};

class G2CorrectionServerList {
public:
    // Type 0 counts and indexes every entry.
    int CountByType(int type) const;
    // The index-th entry (0-based, list order) of the type; null when there is none.
    G2CorrectionServer* GetAt(int index, int type);
    // Appends a copy; the caller keeps the one it passed.
    G2CorrectionServer* AddCopy(const G2CorrectionServer& server);
    // Deletes the entry of that identity; nothing for null or a stranger.
    void RemoveServer(const G2CorrectionServer* server);
    // Whether an entry of the same type, address, port and user name is kept.
    bool Contains(const GnssCorrectionServer& server) const;

    // Reads the collection under the settings file's root into the list (not emptied first); a
    // gap in the numbering ends the reading.
    void Load(tinyxml2::XMLElement* parent);
    // Writes the collection (nothing for an empty list) and returns the number of entries.
    int Save(tinyxml2::XMLElement* parent) const;

private:
    std::vector<std::unique_ptr<G2CorrectionServer>> servers_;
};
