#pragma once
// The two tool bars of the point and linework templates. The save bar gathers project points and
// figures picked in the map (one by one or in a dragged window) and writes them as a ".tpl" file;
// the open bar reads a file, puts it on a project point with a rotation (typed in the project's
// angle unit), lets the user tap which template point lands there and stores it as new points and
// figures. Both preview into the map's sketch layer "templatetoolbar".
#include "program/cogo/CTemplateFile.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CEditEx.h"
#include "shared-library/appbase/CXGToolbar.h"
#include "shared-library/model/Object.h"

#include <array>
#include <memory>

class CgPoint;

class CTemplateSaveToolbar : public CXGToolbar, public Object {
public:
    static constexpr UINT kTemplate = 2984;
    static constexpr int kUIMode = 29;
    enum Control : UINT { kLabel = 2996, kSelection = 2779, kClear = 2692, kSave = 1263, kClose = 1501 };
    // The map's selection states the list offers.
    enum State { kPointsAndFiguresInWindow = 8, kPointsInWindow = 6, kPointsAndFigures = 4, kPoints = 2 };

    CTemplateSaveToolbar();
    ~CTemplateSaveToolbar() override;

    void Activate();
    void Redraw(int ending);
    void InputCallback(int code, void* object, long extra, unsigned int kind) override;
    void toXml(FStream&) const override {}

    void OnSelectionMode();
    void OnClear();
    void OnSave();
    void OnClose();

    const CTemplateFile* GetTemplate() const { return template_.get(); }
    int GetSelectionState() const { return state_; }

protected:
    void ApplyScaling() override { SetLayoutNeeded(1); }

private:
    void setUp();
    void updateButtons();
    void restorePrompt();
    void layOut();

    std::unique_ptr<CTemplateFile> template_;
    std::array<CBtn, 3> buttons_;
    int state_ = kPointsAndFiguresInWindow;
    int setUp_ = 0;
};

class CTemplateOpenToolbar : public CXGToolbar, public Object {
public:
    static constexpr UINT kTemplate = 2986;
    static constexpr int kUIMode = 30;
    enum Control : UINT {
        kPointLabel = 2951,
        kPointField = 2952,
        kNext = 1739,
        kRotationLabel = 2997,
        kRotationField = 2998,
        kClose = 1501,
    };
    enum Step { kChooseTarget = 1, kChooseBase = 2 };

    CTemplateOpenToolbar();
    ~CTemplateOpenToolbar() override;

    // Asks for the file and reads it; 0 (the tool ended) when none was chosen or it did not open.
    int Activate();
    void SetStep(int step);
    void Redraw(int ending);
    void UpdateFields();
    void InputCallback(int code, void* object, long extra, unsigned int kind) override;
    void toXml(FStream&) const override {}

    void OnPointChanged(int leaving);
    void OnRotationChanged(int leaving);
    void OnNext();
    void OnClose();

    const CTemplateFile* GetTemplate() const { return template_.get(); }
    const CgPoint* GetTargetPoint() const { return target_; }
    // Decimal degrees.
    double GetRotation() const { return rotation_; }
    int GetStep() const { return step_; }

protected:
    void ApplyScaling() override { SetLayoutNeeded(1); }

private:
    void setUp();
    void place();
    void updateNext();
    void restorePrompt();
    void setText(UINT id, const CString& text);
    void layOut();

    std::unique_ptr<CTemplateFile> template_;
    std::array<CEditEx, 2> fields_;
    std::array<CBtn, 2> buttons_;
    CgPoint* target_ = nullptr;
    double rotation_ = 0.0;
    int step_ = kChooseTarget;
    int setUp_ = 0;
    int writing_ = 0;
};
