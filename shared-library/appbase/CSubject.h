#pragma once
// The list of observers of one event source, in the order attached. It does not own them.
#include "shared-library/appbase/CObserver.h"

#include <vector>

class CSubject {
public:
    CSubject() = default;
    CSubject(const CSubject&) = default;
    CSubject& operator=(const CSubject&) = default;
    virtual ~CSubject() { RemoveAll(); }

    // The same observer may be attached more than once; it is then notified once per entry.
    void Attach(CObserver* observer) { observers_.push_back(observer); }
    // Removes the first entry of the observer: 1, or 0 when it is not in the list.
    int Remove(CObserver* observer);
    void RemoveAll() { observers_.clear(); }
    // Observers may attach or remove entries while they are notified.
    void Notify(UINT message, UINT wParam, UINT lParam);
    int GetObserverCount() const { return int(observers_.size()); }

private:
    std::vector<CObserver*> observers_;
};
