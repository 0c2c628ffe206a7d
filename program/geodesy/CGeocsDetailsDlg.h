#pragma once
// One coordinate-system definition in a property tree with its ellipsoid, datum and projection
// sections: a new user definition, a user copy of a predefined system, a changed user definition,
// or a system only viewed. OK builds a fresh definition from what is shown, checks it and stores
// it in the user dictionaries.
#include "program/geodesy/CGeoCoordSys.h"
#include "program/ui/CXGDialog.h"

#include <memory>
#include <vector>

class CEditEx;
class CGeocsField;
class COptionTree;
class COptionTreeItem;
class COptionTreeItemComboBox;

class CGeocsDetailsDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 467;
    static constexpr UINT kTree = 2578;
    static constexpr UINT kName = 744;
    static constexpr UINT kDescription = 747;
    static constexpr UINT kRebuildProjection = WM_USER + 2002;
    static constexpr UINT kRebuildDatum = WM_USER + 2003;
    // Focus codes beside the parameter codes.
    static constexpr int kFocusName = 11;
    static constexpr int kFocusDescription = 13;
    static constexpr int kFocusProjection = 17;
    static constexpr int kFocusDatum = 114;

    explicit CGeocsDetailsDlg(CWnd* parent = nullptr);
    ~CGeocsDetailsDlg() override;

    // Null for a new definition; (system, 0, 0) to edit or, in copy mode, to copy; (system, 1, 1)
    // to view. The system stays the caller's.
    void SetCoordSys(CGeoCoordSys* system, int view, int secondView);
    void SetCopyMode(int on) { copyMode_ = on; }
    // The definition OK built, handed to the caller; null when none.
    std::unique_ptr<CGeoCoordSys> GetResult() { return std::move(result_); }
    int WasStored() const { return stored_; }
    int IsEditable() const;

    COptionTree* GetTree() const { return tree_.get(); }
    COptionTreeItem* GetEllipsoidSection() const { return ellipsoidSection_; }
    COptionTreeItem* GetDatumSection() const { return datumSection_; }
    COptionTreeItem* GetProjectionSection() const { return projectionSection_; }
    COptionTreeItemComboBox* GetProjectionChoice() const { return projectionChoice_; }
    COptionTreeItemComboBox* GetDatumChoice() const { return datumChoice_; }
    CGeocsField* FindFieldByCode(int code) const;
    CGeocsField* FindFieldByItem(const COptionTreeItem* item) const;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;
    virtual BOOL ReadControls() { return UpdateData(TRUE); }
    virtual BOOL WriteControls() { return UpdateData(FALSE); }

    void OnItemChanged(COptionTreeItem* item);
    LRESULT OnRebuildProjection(WPARAM wp, LPARAM lp);
    LRESULT OnRebuildDatum(WPARAM wp, LPARAM lp);
    void FocusByCode(int code);

private:
    using Fields = std::vector<std::unique_ptr<CGeocsField>>;
    struct Section;

    void OnLayout(const CRect& body) override;
    int inViewMode() const { return view_ == 1 && secondView_ == 1 ? 1 : 0; }
    void buildTree();
    LRESULT rebuild(const Section& section, WPARAM wp);
    static void buildFields(Fields& fields, const CGeoCoordSys::ParameterList& list);
    COptionTreeItemComboBox* addChoiceItem(COptionTreeItem* section, const CString& caption,
                                           const std::vector<int>& data, const std::vector<CString>& texts,
                                           int firstEntry);
    void addFieldItems(COptionTreeItem* section, Fields& fields, int editsOnly);
    void linkEllipsoidFields();
    void collectSection(COptionTreeItem* section, std::vector<int>& codes, std::vector<double>& values) const;
    int validateSections(CString& message, int& code) const;
    int buildDefinition(CString& message, int& code);
    void focusFirstOf(COptionTreeItem* section, COptionTreeItem* scrollTo);
    Section projectionSection();
    Section datumSection();

    std::unique_ptr<COptionTree> tree_;
    COptionTreeItem* ellipsoidSection_ = nullptr;
    COptionTreeItem* datumSection_ = nullptr;
    COptionTreeItem* projectionSection_ = nullptr;
    COptionTreeItemComboBox* datumChoice_ = nullptr;
    COptionTreeItemComboBox* projectionChoice_ = nullptr;
    int datumMethod_ = -1;
    int projectionCode_ = -1;
    int view_ = 0;
    CGeoCoordSys* shown_ = nullptr;
    std::unique_ptr<CGeoCoordSys> result_;
    std::unique_ptr<CEditEx> nameField_;
    std::unique_ptr<CEditEx> descriptionField_;
    int copyMode_ = 0;
    int secondView_ = 0;
    Fields projectionFields_;
    Fields datumFields_;
    Fields ellipsoidFields_;
    CString name_;
    CString description_;
    int stored_ = 0;
};
