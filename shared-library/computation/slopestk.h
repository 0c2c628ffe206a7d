#pragma once
// Slope staking: the catch point where the cut or fill slope leaving a hinge point meets the
// ground, found from successive ground shots. One slope staking at a time, from the
// user-interface thread. Slopes are rise over run; side 1 is right of the alignment, -1 left.

class Pnt;

// Starts (or re-aims) slope staking at a hinge. A hinge within 0.1 of the previous one keeps the
// ground line and moves the catch point to the new slopes; side 0 or no hinge does nothing.
void slopestk_activate(int side, const Pnt* hinge, double sectionAz, double cutSlope, double fillSlope);
// Feeds a measured ground point. 1 when a catch point is current, 0 when none was found or slope
// staking is not active. A shot within 0.25 m of the previous one changes nothing.
int slopestk_pnt(const Pnt* measured);
// 1 with the catch point's coordinates written into `out` (when given), 0 when there is none.
int slopestk_getCalcdCatchPnt(Pnt* out);
// 1 when the catch point lies on the cut slope, 0 on the fill slope.
int slopestk_getUsingCutSlope();
// Elevation of the slope through the hinge and the catch point at the point's distance from the
// hinge, minus the point's elevation (positive: fill up to the slope); undefined when it cannot
// be given.
double slopestk_getCutFillToSlope(const Pnt* point);
void slopestk_done();
