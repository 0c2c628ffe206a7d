#include "program/roads/RoadEditors.h"

#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/GradeModelCollectionQV.h"
#include "program/projectmodel/GradeSurfaceQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/roads/CAlignEditor.h"
#include "program/roads/CCurveEditor.h"
#include "program/roads/CProfileEditor.h"
#include "program/roads/CRoadEditorServices.h"
#include "program/roads/CTemplateTool.h"

#include <memory>

namespace roadedit {
namespace {
std::unique_ptr<CAlignEditor> alignEditor;
std::unique_ptr<CProfileEditor> profileEditor;
std::unique_ptr<CTemplateTool> templateTool;
CRoadEditorOwner defaultOwner;
} // namespace

CAlignEditor& AlignEditor() {
    if (!alignEditor) alignEditor = std::make_unique<CAlignEditor>();
    return *alignEditor;
}

CProfileEditor& ProfileEditor() {
    if (!profileEditor) profileEditor = std::make_unique<CProfileEditor>();
    return *profileEditor;
}

CRoadEditorOwner& DefaultOwner() {
    return defaultOwner;
}

int EditAlignment(AlignmentQV* alignment, CRoadEditorOwner* owner) {
    if (!alignment) return 0;
    CAlignEditor& editor = AlignEditor();
    editor.ShowModeless(1);
    return editor.EditAlignment(alignment, owner ? owner : &defaultOwner);
}

int EditProfile(AlignmentQV* alignment, ProfAlignQV* profile, CRoadEditorOwner* owner) {
    if (!alignment) return 0;
    if (!profile) profile = alignment->GetVerticalProfile();
    if (!profile) return 0;
    CProfileEditor& editor = ProfileEditor();
    editor.ShowModeless(1);
    editor.SetProfile(alignment, profile, owner ? owner : &defaultOwner);
    return 1;
}

GradeSurfaceQV* FindRoadTemplate(AlignmentQV* road) {
    auto* doc = road ? dynamic_cast<LXDocQV*>(road->GetLXDocParent()) : nullptr;
    if (!doc) return nullptr;
    GradeModelCollectionQV& models = doc->GetGradeModels();
    for (int i = 0; i < models.GetCount(); ++i) {
        auto* model = dynamic_cast<GradeModelQV*>(models.GetAt(i));
        if (!model) continue;
        GradeSurfaceQV* found = nullptr;
        model->GetGradeSurfaces().ForEach([&](const CString&, GradeSurface* surface) {
            if (!found && surface->hasValue_AlignmentRef() && surface->getAlignmentRef() == road->getName())
                found = dynamic_cast<GradeSurfaceQV*>(surface);
        });
        if (found) return found;
    }
    return nullptr;
}

CTemplateTool& TemplateTool() {
    if (!templateTool) templateTool = std::make_unique<CTemplateTool>();
    return *templateTool;
}

int EditTemplate(GradeSurfaceQV* roadTemplate, CRoadEditorOwner* owner) {
    if (!roadTemplate) return 0;
    CTemplateTool& editor = TemplateTool();
    editor.ShowModeless(1);
    editor.Init(roadTemplate, owner ? owner : &defaultOwner);
    return 1;
}

int ShowCurveEditor() {
    CCurveEditor* editor = AlignEditor().GetCurveEditor();
    if (!editor) return 0;
    editor->ShowModeless(1);
    return editor->Edit(nullptr, nullptr);
}

void DestroyEditors() {
    if (alignEditor) alignEditor->DestroyModeless();
    if (profileEditor) profileEditor->DestroyModeless();
    if (templateTool) templateTool->DestroyModeless();
    alignEditor.reset();
    profileEditor.reset();
    templateTool.reset();
}

} // namespace roadedit
