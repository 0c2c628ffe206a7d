#include "shared-library/model/TableBackupName.h"

namespace {
constexpr size_t kNameBytes = 255; // a file name's longest, in the bytes the host keeps it in
constexpr size_t kEndingBytes = 4; // ".dbf", ".cdx"
} // namespace

CString TableBackupStem(const CString& stem, const CString& stamp) {
    const int start = stem.ReverseFind(L'\\') + 1;
    CString name = stem.Mid(start);
    const size_t room = kNameBytes - kEndingBytes - stamp.utf8().size();
    while (!name.IsEmpty() && name.utf8().size() > room)
        name = name.Left(name.GetLength() - 1);
    return stem.Left(start) + name + stamp;
}
