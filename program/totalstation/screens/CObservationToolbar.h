#pragma once
// The live read-out docked at the top of the main frame: one page at a time of three labels and
// three values, the pages a ring stepped with one button, two buttons for the text size. The
// total-station driver's status thread, the receiver's monitor thread and the user-interface thread
// format their values, copy them into the pages under the bar's lock and post
// "ObsToolbarUpdate_Message"; only its handler, on the user-interface thread, touches the controls.
// While one post is pending no second one is made, and the handler shows the latest texts.
#include "program/gnss/screens/G2LevelCtrl.h"
#include "program/totalstation/screens/CLevelBubbleLogic.h"
#include "program/totalstation/screens/CObservationPages.h"
#include "program/ui/CStaticEx.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CXGToolbar.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class G2Data;
class Shot;

class CObservationToolbar : public CXGToolbar {
public:
    static constexpr UINT kTemplate = 2992;
    static constexpr UINT kLabel1 = 1988, kLabel2 = 1989, kLabel3 = 1991;
    static constexpr UINT kValue1 = 2755, kValue2 = 2756, kValue3 = 2786;
    static constexpr UINT kLevelControl = 2729;
    static constexpr UINT kNextPage = 1151, kLarger = 1157, kSmaller = 1158;
    static constexpr int kMaxFont = 18, kMinFont = 9;
    static constexpr COLORREF kRed = 255;
    // The instrument kinds: total station, the same during stakeout, GNSS, the same.
    static constexpr int kTotalStation = 1, kTotalStationStakeout = 2, kGnss = 3, kGnssStakeout = 4;

    CObservationToolbar();
    ~CObservationToolbar() override;
    // The bar the frame made, for the producers; null without one.
    static CObservationToolbar* Instance();

    BOOL OnInitDialog() override;

    // Entering the observation state: controls set up once, the current page, the stored text size.
    int Activate();
    void OnNextPage();
    void ChangeFontSize(int change);
    int GetFontSize() const { return fontSize_; }
    // The text-size commands are enabled below the largest and above the smallest size.
    int IsLargerEnabled() const { return fontSize_ < kMaxFont ? 1 : 0; }
    int IsSmallerEnabled() const { return fontSize_ > kMinFont ? 1 : 0; }

    // Any thread.
    void SetInstrumentKind(int kind, int ignored = 0);
    int GetInstrumentKind() const { return kind_; }
    void SetStakeoutMode(int on, int pageCount, int = 0, int = 0);
    // index 1 to 3 the pages (3,8) to (3,10), any other (3,7); post 1 posts the update.
    void SetStakeoutValues(int index, const CObservationPages::Texts& labels,
                           const CObservationPages::Texts& values, const CObservationPages::Colours& colours,
                           int post);
    void SetAlignmentPage(int active);
    // observation: the latest (degrees, project unit); distance: the last one that carried a
    // distance; message replaces the values in red; a non-empty prefix marks stale values in red.
    void UpdateTotalStation(const Shot& observation, const Shot& distance, const CString* message,
                            const CString& prefix);
    void UpdateGnss(const G2Data& snapshot, int newPosition, int newTilt);

    // For the tests: the page shown and a page's copy, under the lock.
    int GetCurrentIndex() const { return current_; }
    void SetCurrentIndex(int index) { current_ = index; }
    int GetPageCount();
    bool CopyPage(int index, CObservationPage* out);
    bool CopyPage(int group, int id, CObservationPage* out);
    int HasPendingUpdate() const { return pending_ ? 1 : 0; }
    const G2LevelCtrl& GetLevelControl() const { return level_; }

protected:
    void ApplyScaling() override;

private:
    void showPage(int index);
    void showCurrentKey(int group, int id);
    void layout();
    void postUpdate();
    LRESULT onUpdateMessage();
    // The pages of a family as built afresh, labels and all; under the lock.
    CObservationPages& familyPages(bool gnss);
    int checkLevelText(CString* warning);
    std::array<CStaticEx*, 6> texts();

    CStaticEx value3_, value2_, value1_, label3_, label2_, label1_;
    CBtn next_, larger_, smaller_;
    G2LevelCtrl level_;
    // Each family keeps its pages while the other is shown; pages_ is the one shown.
    struct FamilyPages {
        int coordOrder = -1;
        int ellipsoidal = -1;
        CObservationPages pages;
    };
    FamilyPages totalStationPages_, gnssPages_;
    CObservationPages noFamilyPages_;
    CObservationPages* pages_ = &noFamilyPages_;
    std::recursive_mutex lock_;
    std::mutex levelLock_;
    std::unique_ptr<CLevelBubbleLogic> levelLogic_;
    int fontSize_ = 11;
    std::atomic<int> current_{0};
    std::atomic<int> kind_{0};
    std::atomic<int> stakeout_{0};
    int savedState_ = 0;
    std::atomic<bool> pending_{false};
    CFont scaledFont_;
};
