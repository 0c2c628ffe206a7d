#pragma once
// The observation bar's pages in insertion order; position is the page index. The list owns its
// pages; a key that is absent is ignored by every change. The bar's lock guards every call.
// Pointers to pages are valid until the next change of the list's length.
#include "program/totalstation/screens/CObservationPage.h"

#include <vector>

class CObservationPages {
public:
    using Texts = std::array<CString, 3>;
    using Colours = std::array<COLORREF, 3>;

    // Appends a page unless one with the key exists.
    void AddPage(int group, int id, int enabled, const Texts& labels);
    // The index of the key, or the page count when it is absent.
    bool FindIndex(int group, int id, int* index) const;
    void SetEnabled(int group, int id, int enabled);
    void SetLabels(int group, int id, const Texts& labels);
    void SetValues(int group, int id, const Texts& values, const Colours& colours);
    void RemoveStakeoutPages();
    void Clear() {
        pages_.clear();
        stakeoutPages_ = 0;
    }
    // The list becomes copies of the pages, reusing the pages it holds.
    void Assign(const std::vector<CObservationPage>& pages);
    // Every page back to its enabled state when added or assigned, without values, black; the
    // labels stay.
    void Restore();
    int GetCount() const { return int(pages_.size()); }
    // Null outside the list.
    const CObservationPage* GetAt(int index) const;
    CObservationPage* Find(int group, int id);

private:
    struct Entry {
        CObservationPage page;
        int enabledAtFirst = 1;
    };
    // One block: an update walks every page and finds them warm together.
    std::vector<Entry> pages_;
    // Counted, so that removing none reads no page: a family switch finds the pages it leaves cold.
    int stakeoutPages_ = 0;
};
