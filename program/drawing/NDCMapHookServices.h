#pragma once
// What the map's redraw asks of subsystems that draw over it: the point collection's label pass and
// the stake bar's sketch. The defaults draw nothing; each subsystem installs its own when it lands.
class NDCMapHookServices {
public:
    virtual ~NDCMapHookServices() = default;
    static NDCMapHookServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(NDCMapHookServices* hooks);

    // The label pass of the project's points over the finished picture.
    virtual void DrawPointLabels(int reset, int allPoints) {}
    virtual int IsStakeSketchActive() { return 0; }
    virtual void RedrawStakeSketch() {}
};
