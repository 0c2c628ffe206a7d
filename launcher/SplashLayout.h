#pragma once
// Where the splash picture and its texts go on a screen; every size and position in pixels.
#include "platform/system/Types.h"

namespace splash {

inline constexpr UINT kLandscapeBitmap = 144; // 320 by 240
inline constexpr UINT kPortraitBitmap = 145;  // 240 by 320

// The portrait picture on a portrait or square screen, else the landscape one.
UINT BitmapFor(SIZE screen);

struct Placement {
    SIZE size;          // the picture's size on the screen, from the top left corner
    bool stretchedFull; // over the whole screen, whatever its aspect
};
// A tall screen (width to height at most 0.6) takes the picture stretched over it whole; otherwise
// the picture keeps its aspect, scaled by its longer side to the screen's matching side.
Placement Place(SIZE screen, SIZE bitmap);

struct TextOrigins {
    POINT version;
    POINT overlay;
};
TextOrigins Origins(SIZE screen, bool stretchedFull);

} // namespace splash
