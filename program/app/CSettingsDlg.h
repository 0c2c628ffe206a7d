#pragma once
// The program settings: one option tree of groups whose items show values that live in the
// application's settings (or with their owners behind CSettingsTargets) and are written back only
// on OK. OK checks every group before it applies any, so a refused value leaves every setting as
// it was; after applying, the program INI file is written at once. Page 0 shows every group; pages 1 to 3
// show the one group of the tool that opened the dialog. User-interface thread only.
#include "program/ui/CXGDialog.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class COptionTree;
class COptionTreeItem;
class CSettingsTargets;
struct ProgramSettings;

class CSettingsDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 94;
    static constexpr UINT kTreeId = 2578;
    static constexpr UINT kTitle = 28871;
    static constexpr UINT kRestartNotice = 28958;
    static constexpr UINT kCmdMenuAgain = 2589;
    enum Page { kAllGroups = 0, kStakeoutPage = 1, kRoadingPage = 2, kMapViewPage = 3 };
    enum class Group {
        Display,
        Interface,
        Points,
        MapView,
        Defaults,
        Gnss,
        TotalStation,
        MultiSet,
        Stakeout,
        Roading,
        Program
    };

    CSettingsDlg(ProgramSettings& settings, CSettingsTargets& targets, CWnd* parent = nullptr);
    ~CSettingsDlg() override;

    void SetPage(int page) { page_ = page; }
    // Run when the modeless dialog closes, in place of resuming the menu: its opener comes back.
    void SetClosedHook(std::function<void()> closed) { closed_ = std::move(closed); }
    int GetPage() const { return page_; }
    int DoModalPage(int page);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnLayout(const CRect& body) override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;

    COptionTree* GetTree() const { return tree_.get(); }
    // Null when the group or item was not built; items are found by their caption's text number.
    COptionTreeItem* GetGroupRoot(Group group) const;
    COptionTreeItem* FindItem(UINT caption) const;
    // Refills the unit items of the new-project defaults from the working values.
    void RefreshUnitItems();
    // The keys of the rows whose value no owner answered or took, in the order met.
    const std::vector<CString>& UnownedKeys() const { return unowned_; }

private:
    enum class Kind { Check, Combo, EditInt, EditText, Colour, Length, Ratio };
    struct Row {
        Kind kind;
        UINT caption;
        std::function<int()> get;
        std::function<void(int)> set;
        std::vector<std::pair<CString, int>> entries = {};
        // Set when a change of the value asks for the notice that it takes effect at the next start.
        int flagged = 0;
        // The text number of a refusal of the value read, 0 when it is accepted.
        std::function<UINT(int)> refuse = nullptr;
        // Text rows.
        std::function<CString()> getText = nullptr;
        std::function<void(const CString&)> setText = nullptr;
        COptionTreeItem* item = nullptr;
        // A number row that takes decimals and stores them truncated toward zero.
        int truncate = 0;
        // Length rows (metres, shown in the project's unit) and ratio rows.
        std::function<double()> getDouble = nullptr;
        std::function<void(double)> setDouble = nullptr;
        // The text a length row was shown with: left as it is, the rounded text is not read back.
        CString shown = CString();
        // Built only while the project's points are loaded.
        int needsPoints = 0;
    };
    struct GroupRows {
        Group group;
        UINT caption;
        // The pages besides 0 that show the group, 0 for none.
        int page;
        std::vector<Row> rows;
        COptionTreeItem* root = nullptr;
    };

    void defineGroups();
    void defineDisplay();
    void defineInterface();
    void definePoints();
    void defineMapView();
    void defineProgram();
    void defineGnss();
    void defineTotalStation();
    void defineMultiSet();
    void defineRoading();
    void defineStakeout();
    Row length(UINT caption, const wchar_t* key, double fallback);
    Row ratio(UINT caption, const wchar_t* key);
    Row text(UINT caption, const wchar_t* key);
    Row surfaceRow();
    // The reference point shows for reference mode 4, the reference lines for mode 7.
    void showReferenceItems();
    // The typed length in metres; false when it cannot be read.
    bool readLength(const Row& row, double* metres) const;
    // A check, combo or number row whose value lives behind the targets under the key.
    Row target(Kind kind, UINT caption, const wchar_t* key, int fallback,
               std::initializer_list<std::pair<UINT, int>> list = {});
    // The owner's value, or the fallback with the key kept as unowned.
    template <typename T> T owned(const std::optional<T>& value, const CString& key, T fallback) const;
    void taken(int took, const CString& key) const;
    void unowned(const CString& key) const;
    void buildDefaultsGroup();
    int applyDefaultsGroup();
    void onDefaultsChanged(COptionTreeItem* item);
    void buildGroup(GroupRows& group);
    void buildRow(GroupRows& group, Row& row);
    // The value the user gave the row; false when there is none to store (no selection made).
    bool readRow(const Row& row, int* value) const;
    UINT refusal(const Row& row) const;
    UINT pointRangeRefusal() const;
    // 1 when a flagged setting changed.
    int applyGroup(GroupRows& group);
    void refuse(COptionTreeItem* item, UINT text);
    void pickColour(const Row& row);
    void onItemChanged(COptionTreeItem* item);
    Row* findRow(COptionTreeItem* item);
    const Row* findRow(UINT caption) const;

    ProgramSettings& settings_;
    CSettingsTargets& targets_;
    std::unique_ptr<COptionTree> tree_;
    std::vector<GroupRows> groups_;
    int page_ = kAllGroups;
    std::function<void()> closed_;
    mutable std::vector<CString> unowned_;

    // The new-project defaults: set 1 of the survey utility, edited through working values.
    enum DefaultsItem {
        kBaseLen,
        kFormLen,
        kPrecLen,
        kBaseAng,
        kFormAng,
        kPrecAng,
        kDirection,
        kScale,
        kCorrection,
        kDefaultsItems
    };
    COptionTreeItem* defaultsRoot_ = nullptr;
    COptionTreeItem* defaults_[kDefaultsItems] = {};
    int workLen_ = 1;
    int workAng_ = 8;
    int workPrecAng_ = 0;
};
