// A caster's source table as the mountpoint choice lists it: every "STR" line parsed, the table
// filled into the grid (one data row per entry, the mountpoint in column 0), and each name either
// refused or short and clean enough to be stored and sent.
#include "platform/kits/CGridCtrl.h"
#include "program/gnss/framework/G2DataStatus.h"
#include "program/gnss/framework/G2Internet.h"
#include "program/gnss/setup/CGPSDlgNTRIP.h"
#include "program/gnss/setup/GnssFieldCheck.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    G2DataNTRIPSourcetable table;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        G2DataNTRIPMountpoint record;
        if (G2Internet::ParseSourcetableEntry(CString::FromUtf8(std::string(line)), record) == 1)
            table.AddMountpoint(record);
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    static CGridCtrl grid;
    CGPSDlgNTRIP::FillGrid(grid, table, L"MUC1");
    if (grid.GetRowCount() != table.GetCount() + 1 || grid.GetColumnCount() != CGPSDlgNTRIP::kColumns)
        std::abort();
    for (int i = 0; i < table.GetCount(); ++i) {
        const CString& name = table.GetMountpointAt(i)->mountPoint;
        if (grid.GetItemText(i + 1, 0) != name) std::abort();
        if (GnssFieldCheck::CheckMountpoint(name, nullptr) != 1) continue;
        if (name.GetLength() > GnssFieldCheck::kMountpointBytes || name.Find(L' ') >= 0 ||
            name.Find(L'/') >= 0)
            std::abort();
    }
    return 0;
}
