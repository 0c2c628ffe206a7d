#pragma once
// The shot correction: an observation of a prism turned into one of the point beside it, the
// point lying forward (beyond the prism along the horizontal line of sight), right (as seen
// from the instrument) and up from the prism. The running offsets and the distance-offset mode
// share it.
//
// Units: angles in decimal degrees, lengths in the project's length unit.
class Shot;

// 1 with the shot changed; 0 (shot unchanged) when the corrected horizontal or slope distance is
// zero, where no direction can be formed.
int ApplyShotOffsets(Shot& shot, double forward, double right, double up);
