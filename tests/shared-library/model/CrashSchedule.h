#pragma once
// The writes a killed writer makes to a table, one run after another, and what the table must hold
// after each kill. Run r writes its records 0, 1, 2, ... in groups: group k stores record k, deletes
// record k - 1 when k is odd, then edits record k, each write acknowledged once it is flushed. So
// every edit but the first follows a store and, every other group, a delete.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CrashSchedule {
public:
    enum State { kAbsent, kStored, kEdited };
    struct Write {
        char kind; // 'S' store, 'D' delete, 'E' edit
        int record;
    };

    // The writes of group k.
    static std::vector<Write> Group(int k) {
        std::vector<Write> writes{{'S', k}};
        if (k % 2 == 1) writes.push_back({'D', k - 1});
        writes.push_back({'E', k});
        return writes;
    }
    // The acknowledgement of a write of run r: "<r> <kind> <record>".
    static std::string Key(int run, const Write& w) {
        return std::to_string(run) + " " + w.kind + " " + std::to_string(w.record);
    }

    // Takes a run's acknowledgements, which must be the start of its writes.
    ::testing::AssertionResult Take(int run, const std::vector<std::string>& acknowledged) {
        std::vector<Write> writes;
        for (int k = 0; writes.size() <= acknowledged.size(); ++k)
            for (const Write& w : Group(k))
                writes.push_back(w);
        for (size_t i = 0; i < acknowledged.size(); ++i) {
            if (acknowledged[i] != Key(run, writes[i]))
                return ::testing::AssertionFailure()
                       << "acknowledged " << acknowledged[i] << " for " << Key(run, writes[i]);
            state_[{run, writes[i].record}] = after(writes[i].kind);
        }
        // The write under way when the writer died may or may not have happened.
        const Write& open = writes[acknowledged.size()];
        maybe_[{run, open.record}] = after(open.kind);
        return ::testing::AssertionSuccess();
    }

    // Checks every acknowledged record against what the table holds; read answers the state of
    // record (run, record).
    ::testing::AssertionResult Check(const std::function<State(int run, int record)>& read) const {
        for (const auto& [record, state] : state_) {
            const State found = read(record.first, record.second);
            const auto open = maybe_.find(record);
            if (found == state || (open != maybe_.end() && found == open->second)) continue;
            return ::testing::AssertionFailure() << "record " << record.second << " of run " << record.first
                                                 << " is " << name(found) << ", acknowledged " << name(state);
        }
        return ::testing::AssertionSuccess();
    }
    size_t Size() const { return state_.size(); }

private:
    static State after(char kind) { return kind == 'S' ? kStored : kind == 'E' ? kEdited : kAbsent; }
    static const char* name(State s) { return s == kAbsent ? "absent" : s == kStored ? "stored" : "edited"; }

    std::map<std::pair<int, int>, State> state_;
    std::map<std::pair<int, int>, State> maybe_; // the state of the write each run left open
};
