#pragma once
// What the template and pattern tools need of the map and the main frame: named sketch layers with
// markers and dashed figures, the map's redraw, the project folder, the main frame's tool state and
// the end of their tools. The defaults reach the program's map view and main frame (nothing without
// them); tests install their own. The project's points, raw file and linework come through
// CPointToolServices.
#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CString.h"

class CSurveyUtility;
class CgPoint;
class FigInfo;
class Object;
class Pnt;

class CTemplateServices {
public:
    enum class Tool { TemplateSave, TemplateOpen, Pattern };

    virtual ~CTemplateServices() = default;
    static CTemplateServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(CTemplateServices* services);

    // The sketch layer of that name: deleted, or made anew and empty (0 without a map).
    virtual void ClearSketch(const char* name);
    virtual plg::Key OpenSketch(const char* name);
    // A marker "(*)" of size (base-screen pixels) in the colour index, without a contrast marker;
    // its key, 0 when none was drawn.
    virtual plg::Key InsertMarker(plg::Key sketch, const Pnt& at, int colourIndex, int size);
    // The figure dashed ("----", weight 1) in the colour index, in a sub-segment of the sketch.
    virtual void DrawFigure(plg::Key sketch, FigInfo& figure, int colourIndex);
    // Only the layer's markers (markers 1) and lines (lines 1) answer picks.
    virtual void SetSelectable(plg::Key sketch, int markers, int lines);
    virtual void UpdateDisplay();

    // The project folder with its trailing backslash, empty without a project.
    virtual CString GetProjectFolder();

    // The main frame: its UI mode, the map's pick state with its listener, the end of a tool and
    // the program menu's stack.
    virtual int GetUIMode();
    virtual void SetToolState(int state, Object* listener);
    virtual void ClearToolState();
    virtual void SetPromptText(const CString& text);
    virtual void EndTool(Tool tool);
    virtual void ClearMenuStack();
};

// What the template and pattern tools share: their services, the project's unit utility and a
// project point as a point record.
namespace cogotools {

CTemplateServices& Map();
CSurveyUtility& Units();
Pnt PntOf(const CgPoint& point);
// Stores the record as a new entered point without a surface-model attribute under the
// measurement controller's next point id, moves the id on and writes its SP record; 1 when stored
// (the record then bears its id), 0 when the store refused it.
int StoreAtNextId(Pnt& record);

} // namespace cogotools
