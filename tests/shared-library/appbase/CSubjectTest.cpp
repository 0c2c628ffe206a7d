// The observer list: order, duplicates, removal, and changes of the list during a notification.
#include "shared-library/appbase/CSubject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct Recorder : CObserver {
    Recorder(std::string name, std::string& log) : name(std::move(name)), log(log) {}
    void Notify(UINT message, UINT wParam, UINT lParam) override {
        log += name + std::to_string(message) + ":" + std::to_string(wParam) + ":" + std::to_string(lParam) +
               " ";
        if (then) then();
    }
    std::string name;
    std::string& log;
    std::function<void()> then;
};

TEST(CSubjectTest, NotifiesInAttachOrderOncePerEntryAndRemovesTheFirstEntry) {
    std::string log;
    Recorder a("A", log), b("B", log);
    CSubject subject;
    subject.Notify(1, 2, 3); // empty: nothing
    EXPECT_EQ(log, "");
    subject.Attach(&a);
    subject.Attach(&b);
    subject.Attach(&a);
    subject.Notify(9, 1, 2);
    EXPECT_EQ(log, "A9:1:2 B9:1:2 A9:1:2 ");
    EXPECT_EQ(subject.Remove(&a), 1);
    log.clear();
    subject.Notify(5, 0, 0);
    EXPECT_EQ(log, "B5:0:0 A5:0:0 ");
    Recorder never("N", log);
    EXPECT_EQ(subject.Remove(&never), 0);
    EXPECT_EQ(subject.GetObserverCount(), 2);
    subject.RemoveAll();
    EXPECT_EQ(subject.GetObserverCount(), 0);
    a.Notify(1, 1, 1); // the subject never deleted its observers
}

TEST(CSubjectTest, ChangesDuringANotificationAffectTheSamePass) {
    std::string log;
    Recorder a("A", log), b("B", log), c("C", log);
    CSubject subject;
    subject.Attach(&a);
    subject.Attach(&b);
    subject.Attach(&c);
    a.then = [&] { subject.Remove(&a); }; // A leaves: B moves into its index and is skipped
    subject.Notify(1, 0, 0);
    EXPECT_EQ(log, "A1:0:0 C1:0:0 ");

    log.clear();
    Recorder late("L", log);
    b.then = [&] {
        subject.Attach(&late);
        b.then = nullptr;
    };
    subject.Notify(2, 0, 0); // an observer attached during the pass is notified in it
    EXPECT_EQ(log, "B2:0:0 C2:0:0 L2:0:0 ");
}

} // namespace
