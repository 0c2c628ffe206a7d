#include "shared-library/appbase/CSubject.h"

#include <algorithm>

int CSubject::Remove(CObserver* observer) {
    auto it = std::find(observers_.begin(), observers_.end(), observer);
    if (it == observers_.end()) return 0;
    observers_.erase(it);
    return 1;
}

void CSubject::Notify(UINT message, UINT wParam, UINT lParam) {
    // The count is read again before every call: a removal during the pass moves the next entry
    // into the current index, and that entry is skipped in this pass.
    for (size_t i = 0; i < observers_.size(); ++i)
        observers_[i]->Notify(message, wParam, lParam);
}
