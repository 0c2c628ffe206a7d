/*
 * Builds a figure header with a doubly linked node chain for tests, reads the chain back as ids or
 * numbers, and lists the files and table records a test left behind.
 */
#include "FigureTestSupport.h"

#include "shared-library/model/FigureDB.h"

TestFigure::TestFigure(short number, const std::vector<const wchar_t*>& ids,
                       const std::vector<short>& types) {
    header.figNum = number;
    header.loaded = 1;
    SegmentPnt* previous = nullptr;
    for (size_t i = 0; i < ids.size(); ++i) {
        auto node = std::make_unique<SegmentPnt>();
        node->owner = &header;
        node->nodeNum = short(i + 1);
        // The type list may be shorter than the id list; nodes past its end get type 0.
        node->nodeType = i < types.size() ? types[i] : 0;
        node->pnt.SetIdTxt(ids[i], nullptr);
        node->prev = previous;
        if (previous) previous->next = node.get();
        previous = node.get();
        // The raw links stay valid as the vector grows, because moving a unique_ptr leaves its
        // node where it is.
        nodes.push_back(std::move(node));
    }
    header.firstNode = nodes.empty() ? nullptr : nodes.front().get();
    header.nodeCount = int(nodes.size());
}

std::vector<std::wstring> TestFigure::ids() const {
    std::vector<std::wstring> out;
    // Follows the links and not the vector, so a relinked chain shows in its new order.
    for (const SegmentPnt* n = header.firstNode; n; n = n->next)
        out.push_back(n->pnt.GetIdTxt().str());
    return out;
}

std::vector<int> TestFigure::numbers() const {
    std::vector<int> out;
    for (const SegmentPnt* n = header.firstNode; n; n = n->next)
        out.push_back(n->nodeNum);
    return out;
}

std::set<std::string> FigureTableTest::files() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("Jobs")))
        names.insert(entry.path().filename().string());
    return names;
}

Data4 FigureTableTest::engineTable() {
    return pointApp().GetCodebase()->data(FigureDB::kAlias);
}

std::vector<long> FigureTableTest::recordsOf(Data4 table, const char* tag) {
    std::vector<long> records;
    table.select(tag);
    // Any code but r4success ends the walk.
    for (int rc = table.top(); rc == r4success; rc = table.skip(1))
        records.push_back(table.recNo());
    return records;
}
