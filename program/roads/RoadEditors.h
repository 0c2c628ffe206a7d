#pragma once
// The run's road editors, made on first use: the alignment editor (with its curve and chain
// editors) and the profile editor, opened for an alignment by their opener; the curve calculator
// opened from the program's menu. Without an opener of their own (the road stakeout settings),
// the default opener saves the LandXML document after an accepted edit.
class AlignmentQV;
class CAlignEditor;
class CProfileEditor;
class CRoadEditorOwner;
class CTemplateTool;
class GradeSurfaceQV;
class ProfAlignQV;

namespace roadedit {

CAlignEditor& AlignEditor();
CProfileEditor& ProfileEditor();
// The opener used when none is given.
CRoadEditorOwner& DefaultOwner();
// Shows the editor and starts it on the alignment: 1, or 0 when it refused the alignment.
int EditAlignment(AlignmentQV* alignment, CRoadEditorOwner* owner = nullptr);
// Shows the profile editor on the profile of the alignment (its current one when null): 1, or 0
// when the alignment has no profile.
int EditProfile(AlignmentQV* alignment, ProfAlignQV* profile = nullptr, CRoadEditorOwner* owner = nullptr);
// The road's template: the first grade surface of its LandXML document that names it; null for none.
GradeSurfaceQV* FindRoadTemplate(AlignmentQV* road);
// The road template editor, made on first use: shown and started on the template; 0 for none.
CTemplateTool& TemplateTool();
int EditTemplate(GradeSurfaceQV* roadTemplate, CRoadEditorOwner* owner = nullptr);
// The stand-alone curve calculator: the alignment editor's curve editor on a curve of its own.
int ShowCurveEditor();
// Frees the editors (the program's end, the tests).
void DestroyEditors();

} // namespace roadedit
