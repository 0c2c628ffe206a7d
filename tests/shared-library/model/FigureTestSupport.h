#pragma once
// Figures for the table and store tests: headers and node chains built from point ids, a scratch
// project folder, and the engine's view of the open figure table.
#include "ModelTestSupport.h"
#include "PointTestSupport.h"

#include "outside/pldatabase/Codebase.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

// A figure header with its nodes, which it owns; node numbers run from 1.
class TestFigure {
public:
    TestFigure(short number, const std::vector<const wchar_t*>& ids, const std::vector<short>& types = {});
    TestFigure(const TestFigure&) = delete;
    TestFigure& operator=(const TestFigure&) = delete;

    SegmentPnt* node(size_t i) const { return nodes[i].get(); }
    // Ids and node numbers along the chain from the first node.
    std::vector<std::wstring> ids() const;
    std::vector<int> numbers() const;

    FigInfo header;
    std::vector<std::unique_ptr<SegmentPnt>> nodes;
};

class FigureTableTest : public PointTest {
protected:
    FigureTableTest() { std::filesystem::create_directories(folder.file("Jobs")); }
    CString path(const std::string& name = "Site_figures.dbf") const {
        return deviceName(folder.file("Jobs/" + name));
    }
    std::set<std::string> files() const;
    // The open figure table as the engine has it.
    static Data4 engineTable();
    // Live records in the order of the tag.
    static std::vector<long> recordsOf(Data4 table, const char* tag);

    ScratchFolder folder;
};
