/*
 * Pairs the named codes of attribute values with the texts that stand for them in the document.
 * EnumText works from the table alone: reading searches it from code 0 upwards for an exact match,
 * writing indexes it by code. An enumerator's number is therefore its text's position, and a new
 * value needs an entry at the same place in both lists. Codes travel as plain int, so the same
 * number means different things in different enumerations. The last classes carry only a null code
 * and have no table.
 */
#pragma once
// The model's enumerations with their LandXML texts, by code from 0.
#include "shared-library/model/EnumText.h"

// State of most elements.
class EnumStateType : public EnumText<EnumStateType> {
public:
    // The numbers follow from the order: kExisting is 3 and finds its text at index 3 below. Faces
    // takes state 0 as no value, so a state read as "null" is not written back.
    enum Values { kNull, kAbandoned, kDestroyed, kExisting, kProposed };

private:
    // EnumText reads the private table of the derived class directly; without this friendship its
    // conversions would not compile.
    friend class EnumText<EnumStateType>;
    // The array's size is deduced from its texts, so getCount follows the table, here 5, and not
    // the enumerators. A code without a text would be written as nothing. As a constexpr static
    // member the table is implicitly inline and can be defined in a header.
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"abandoned", L"destroyed", L"existing",
                                                     L"proposed"};
};

// Survey role of a point.
class EnumSurveyRoleType : public EnumText<EnumSurveyRoleType> {
public:
    // Inserting a value in the middle renumbers all that follow it, so the table has to shift by
    // the same step.
    enum Values {
        kNull,
        kMeasured,
        kToStakeOut,
        kStakedOut,
        kCalculated,
        kAssistancePoint,
        kUserEnteredPoint,
        kControlPoint
    };

private:
    friend class EnumText<EnumSurveyRoleType>;
    // Some texts hold blanks, and the whole text is compared: "to stake out" gives 2, while "To
    // stake out" gives -1, on which readEnum leaves the element's value unchanged.
    static constexpr const wchar_t* m_arrValues[] = {
        L"null",       L"measured",         L"to stake out",       L"staked out",
        L"calculated", L"assistance point", L"user entered point", L"control point"};
};

// Point geometry of a point.
class EnumPointGeometryType : public EnumText<EnumPointGeometryType> {
public:
    // Both real values are above 0, which leaves 0 free to mean that no geometry was given.
    enum Values { kNull, kPoint, kCurve };

private:
    friend class EnumText<EnumPointGeometryType>;
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"point", L"curve"};
};

// Surface-model use of a point.
class EnumDTMAttributeType : public EnumText<EnumDTMAttributeType> {
public:
    // Codes run from 0 to 14. kGround is 12 here but 10 in EnumZoneCategoryType, so codes of the
    // two must not be mixed.
    enum Values {
        kNull,
        kDeterminebyfeature,
        kDonotinclude,
        kSpot,
        kSpotandbreak,
        kVoid,
        kDrapevoid,
        kBreakvoid,
        kIsland,
        kBoundary,
        kContour,
        kFeature,
        kGround,
        kXsection,
        kUser
    };

private:
    friend class EnumText<EnumDTMAttributeType>;
    // The texts are all lower case and run together, unlike the enumerator names: kSpotandbreak,
    // code 4, is "spotandbreak". Several texts share a line, so count entries and not lines when
    // adding one.
    static constexpr const wchar_t* m_arrValues[] = {
        L"null",      L"determinebyfeature", L"donotinclude", L"spot",     L"spotandbreak", L"void",
        L"drapevoid", L"breakvoid",          L"island",       L"boundary", L"contour",      L"feature",
        L"ground",    L"xsection",           L"user"};
};

// Survey kind of a project point.
class EnumSurvPntType : public EnumText<EnumSurvPntType> {
public:
    enum Values { kNull, kMonument, kControl, kSideShot };

private:
    friend class EnumText<EnumSurvPntType>;
    // Matching counts case, so "sideShot" gives 3 and "sideshot" gives -1.
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"monument", L"control", L"sideShot"};
};

// Turning direction of curves and spirals.
class EnumClockwise : public EnumText<EnumClockwise> {
public:
    // Both directions are non-zero, so the code cannot serve as a yes-or-no answer: compare it
    // with kCw (1) or kCcw (2).
    enum Values { kNull, kCw, kCcw };

private:
    friend class EnumText<EnumClockwise>;
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"cw", L"ccw"};
};

// Definition of a curve.
class EnumCurveType : public EnumText<EnumCurveType> {
public:
    enum Values { kNull, kArc, kChord };

private:
    friend class EnumText<EnumCurveType>;
    // "arc" is 1 and "chord" is 2; any other text except "null" gives -1.
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"arc", L"chord"};
};

// Kind of spiral.
class EnumSpiralType : public EnumText<EnumSpiralType> {
public:
    // The reversed kinds follow the plain ones, but not at a fixed distance: kBiquadratic 1 pairs
    // with kRevBiquadratic 7, kCosine 4 with kRevCosine 9, and kSinusoid 6 with kRevSinusoid 10.
    // Clothoid and cubic have no reversed code, so one kind cannot be computed from the other by
    // adding a constant.
    enum Values {
        kNull,
        kBiquadratic,
        kBloss,
        kClothoid,
        kCosine,
        kCubic,
        kSinusoid,
        kRevBiquadratic,
        kRevBloss,
        kRevCosine,
        kRevSinusoid
    };

private:
    friend class EnumText<EnumSpiralType>;
    // The table has 11 texts, and "revBloss" sits at index 8 to match kRevBloss.
    static constexpr const wchar_t* m_arrValues[] = {
        L"null",     L"biquadratic",    L"bloss",    L"clothoid",  L"cosine",     L"cubic",
        L"sinusoid", L"revBiquadratic", L"revBloss", L"revCosine", L"revSinusoid"};
};

// Kind of surface definition.
class EnumSurfTypeEnum : public EnumText<EnumSurfTypeEnum> {
public:
    enum Values { kNull, kTIN, kGrid };

private:
    friend class EnumText<EnumSurfTypeEnum>;
    // The two texts differ in case style: "TIN" is matched in capitals only and "grid" in small
    // letters only.
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"TIN", L"grid"};
};

// Side of a road template.
class EnumSideofRoadType : public EnumText<EnumSideofRoadType> {
public:
    // Right comes before left here, 1 and 2, whereas EnumZoneHingeType puts the left edge at 2 and
    // the right edge at 3. Map between the two by name, never by number.
    enum Values { kNull, kRight, kLeft, kBoth };

private:
    friend class EnumText<EnumSideofRoadType>;
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"right", L"left", L"both"};
};

// Category of a template zone.
class EnumZoneCategoryType : public EnumText<EnumZoneCategoryType> {
public:
    // Codes run from 0 to 19: the road parts take 1 to 6, the bridge surface and body 7 and 8. The
    // bridge abutment stands apart at 18, so a range test on 7 and 8 does not catch every bridge
    // category.
    enum Values {
        kNull,
        kRoadSurface,
        kRoadSubsurface,
        kRoadShoulder,
        kRoadForeSlope,
        kRoadBackSlope,
        kRoadCurbGutter,
        kBridgeSurface,
        kBridgeBody,
        kSidewalk,
        kGround,
        kDitch,
        kWall,
        kChannel,
        kBikeFacilities,
        kObstructionOffset,
        kLongitudinalBarrier,
        kSoundBarrier,
        kBridgeAbutment,
        kVerticalPillar
    };

private:
    friend class EnumText<EnumZoneCategoryType>;
    // One text a line in the order of the enumerators, 20 in all. The spelling mixes underscores
    // with inner capitals: "road_foreSlope" gives 4, while "road_foreslope" gives -1.
    static constexpr const wchar_t* m_arrValues[] = {L"null",
                                                     L"road_surface",
                                                     L"road_subsurface",
                                                     L"road_shoulder",
                                                     L"road_foreSlope",
                                                     L"road_backSlope",
                                                     L"road_curb_gutter",
                                                     L"bridge_surface",
                                                     L"bridge_body",
                                                     L"sidewalk",
                                                     L"ground",
                                                     L"ditch",
                                                     L"wall",
                                                     L"channel",
                                                     L"bike_facilities",
                                                     L"obstruction_offset",
                                                     L"longitudinal_barrier",
                                                     L"sound_barrier",
                                                     L"bridge_abutment",
                                                     L"vertical_pillar"};
};

// Vertical definition of a zone edge.
class EnumZoneVertType : public EnumText<EnumZoneVertType> {
public:
    // The code tells which kind of definition applies and carries no measure itself;
    // "vertDistance" reads as 2.
    enum Values { kNull, kSlope, kVertDistance };

private:
    friend class EnumText<EnumZoneVertType>;
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"slope", L"vertDistance"};
};

// Position of a zone hinge.
class EnumZoneHingeType : public EnumText<EnumZoneHingeType> {
public:
    enum Values { kNull, kCenter, kLeftEdge, kRightEdge };

private:
    friend class EnumText<EnumZoneHingeType>;
    // These texts join words with an underscore, so "left_edge" is found at 2 and "leftEdge" is
    // not found.
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"center", L"left_edge", L"right_edge"};
};

// Surface of a grading surface.
class EnumZoneSurfaceType : public EnumText<EnumZoneSurfaceType> {
public:
    enum Values { kNull, kFinalSurface, kSubgrade };

private:
    friend class EnumText<EnumZoneSurfaceType>;
    // "finalSurface" has an inner capital while "subgrade" has none; writing code 1 and reading it
    // back gives 1 again.
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"finalSurface", L"subgrade"};
};

// Volume method of cross sections.
class EnumXsVolCalcMethodType : public EnumText<EnumXsVolCalcMethodType> {
public:
    enum Values { kNull, kAverageEndArea, kPrismoidal };

private:
    friend class EnumText<EnumXsVolCalcMethodType>;
    // Unlike most tables here, these texts begin with a capital, and "prismoidal" in small letters
    // is not recognised.
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"AverageEndArea", L"Prismoidal"};
};

// Angular and direction units.
class EnumAngularType : public EnumText<EnumAngularType> {
public:
    // Degrees have two codes, which must be kept apart when a number is interpreted: under
    // kDecimalDegrees (3) 10.30 is ten and three tenths of a degree, under kDecimalDdMmSs (4) it
    // is 10 degrees 30 minutes.
    enum Values { kNull, kRadians, kGrads, kDecimalDegrees, kDecimalDdMmSs };

private:
    friend class EnumText<EnumAngularType>;
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"radians", L"grads", L"decimal degrees",
                                                     L"decimal dd.mm.ss"};
};

// Imperial linear unit.
class EnumImpLinear : public EnumText<EnumImpLinear> {
public:
    // The foot and the US survey foot are separate units of slightly different length, so codes 1
    // and 2 are not interchangeable.
    enum Values { kNull, kFoot, kUSSurveyFoot, kInch, kMile };

private:
    friend class EnumText<EnumImpLinear>;
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"foot", L"USSurveyFoot", L"inch", L"mile"};
};

// Imperial area unit.
class EnumImpArea : public EnumText<EnumImpArea> {
public:
    enum Values { kNull, kAcre, kSquareFoot, kSquareInch, kSquareMiles };

private:
    friend class EnumText<EnumImpArea>;
    // "squareFoot" and "squareInch" are singular but "squareMiles" is plural; the text
    // "squareMile" gives -1.
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"acre", L"squareFoot", L"squareInch",
                                                     L"squareMiles"};
};

// Imperial volume unit; code 6 is written as code 4 and so reads back as 4.
class EnumImpVolume : public EnumText<EnumImpVolume> {
public:
    enum Values { kNull, kUSGallon, kIMPGallon, kCubicInch, kCubicFeet, kCubicYard, kCubicFeet2 };

private:
    friend class EnumText<EnumImpVolume>;
    // The repeated text at index 6 keeps code 6 writable. The search goes upwards and stops at the
    // first match, so "cubicFeet" is always found at 4; dropping the last entry would make code 6
    // write nothing.
    static constexpr const wchar_t* m_arrValues[] = {L"null",      L"US_gallon", L"IMP_gallon", L"cubicInch",
                                                     L"cubicFeet", L"cubicYard", L"cubicFeet"};
};

// Imperial temperature unit.
class EnumImpTemperature : public EnumText<EnumImpTemperature> {
public:
    // Kelvin is 2 here and in EnumMetTemperature, but code 1 is Fahrenheit here and Celsius there,
    // so a code needs its unit system beside it.
    enum Values { kNull, kFahrenheit, kKelvin };

private:
    friend class EnumText<EnumImpTemperature>;
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"fahrenheit", L"kelvin"};
};

// Imperial pressure unit.
class EnumImpPressure : public EnumText<EnumImpPressure> {
public:
    // The two spellings have codes of their own, so a document that says "inHG" reads as 2 and is
    // written as "inHG" again.
    enum Values { kNull, kInchHG, kInHG };

private:
    friend class EnumText<EnumImpPressure>;
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"inchHG", L"inHG"};
};

// Imperial diameter unit.
class EnumImpDiameter : public EnumText<EnumImpDiameter> {
public:
    // Codes 1 to 3 agree with EnumImpLinear, but there is no mile: code 4 is outside this table
    // and gives an empty text.
    enum Values { kNull, kFoot, kUSSurveyFoot, kInch };

private:
    friend class EnumText<EnumImpDiameter>;
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"foot", L"USSurveyFoot", L"inch"};
};

// Imperial width unit.
class EnumImpWidth : public EnumText<EnumImpWidth> {
public:
    // The same codes as for the diameter, yet a type of its own: changing one table leaves the
    // others as they are.
    enum Values { kNull, kFoot, kUSSurveyFoot, kInch };

private:
    friend class EnumText<EnumImpWidth>;
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"foot", L"USSurveyFoot", L"inch"};
};

// Imperial height unit.
class EnumImpHeight : public EnumText<EnumImpHeight> {
public:
    enum Values { kNull, kFoot, kUSSurveyFoot, kInch };

private:
    friend class EnumText<EnumImpHeight>;
    // "inch" is the last text, at 3; "mile" is accepted only by EnumImpLinear.
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"foot", L"USSurveyFoot", L"inch"};
};

// Metric linear unit.
class EnumMetLinear : public EnumText<EnumMetLinear> {
public:
    // The units go up in size from 1 to 4. The numbers overlap with EnumImpLinear, where 3 is an
    // inch and not a meter.
    enum Values { kNull, kMillimeter, kCentimeter, kMeter, kKilometer };

private:
    friend class EnumText<EnumMetLinear>;
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"millimeter", L"centimeter", L"meter",
                                                     L"kilometer"};
};

// Metric area unit.
class EnumMetArea : public EnumText<EnumMetArea> {
public:
    // The order is not by size: the hectare comes first and the square centimeter, 4, follows the
    // square millimeter, 3. Comparing codes does not compare units.
    enum Values { kNull, kHectare, kSquareMeter, kSquareMillimeter, kSquareCentimeter };

private:
    friend class EnumText<EnumMetArea>;
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"hectare", L"squareMeter", L"squareMillimeter",
                                                     L"squareCentimeter"};
};

// Metric volume unit.
class EnumMetVolume : public EnumText<EnumMetVolume> {
public:
    enum Values { kNull, kCubicMeter, kLiter, kHectareMeter };

private:
    friend class EnumText<EnumMetVolume>;
    // "liter" and "cubicMeter" are matched in this spelling only; "litre" gives -1.
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"cubicMeter", L"liter", L"hectareMeter"};
};

// Metric temperature unit.
class EnumMetTemperature : public EnumText<EnumMetTemperature> {
public:
    enum Values { kNull, kCelsius, kKelvin };

private:
    friend class EnumText<EnumMetTemperature>;
    // "celsius" is 1, the number that means Fahrenheit in the imperial table.
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"celsius", L"kelvin"};
};

// Metric pressure unit.
class EnumMetPressure : public EnumText<EnumMetPressure> {
public:
    // Millimeters of mercury have two codes, 3 for "mmHG" and 4 for "millimeterHG". Code that acts
    // on the unit has to treat both alike, while each is written back in its own spelling.
    enum Values { kNull, kHPA, kMilliBars, kMmHG, kMillimeterHG };

private:
    friend class EnumText<EnumMetPressure>;
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"HPA", L"milliBars", L"mmHG", L"millimeterHG"};
};

// Metric diameter unit.
class EnumMetDiameter : public EnumText<EnumMetDiameter> {
public:
    // The codes match those of EnumMetLinear one for one, including the kilometer at 4.
    enum Values { kNull, kMillimeter, kCentimeter, kMeter, kKilometer };

private:
    friend class EnumText<EnumMetDiameter>;
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"millimeter", L"centimeter", L"meter",
                                                     L"kilometer"};
};

// Metric width unit.
class EnumMetWidth : public EnumText<EnumMetWidth> {
public:
    enum Values { kNull, kMillimeter, kCentimeter, kMeter, kKilometer };

private:
    friend class EnumText<EnumMetWidth>;
    // The four units stand at 1 to 4 as in the other metric length tables; a reordering here would
    // change how stored codes are written.
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"millimeter", L"centimeter", L"meter",
                                                     L"kilometer"};
};

// Metric height unit.
class EnumMetHeight : public EnumText<EnumMetHeight> {
public:
    enum Values { kNull, kMillimeter, kCentimeter, kMeter, kKilometer };

private:
    friend class EnumText<EnumMetHeight>;
    // A text missing from the middle would shift the rest: without "centimeter", code 2 would be
    // written as "meter".
    static constexpr const wchar_t* m_arrValues[] = {L"null", L"millimeter", L"centimeter", L"meter",
                                                     L"kilometer"};
};

// Enumerations with codes only: no element reads or writes them as LandXML.
class EnumImpVelocity {
public:
    // Without the EnumText base there is no parseString, so readEnum cannot be used with this
    // type.
    enum Values { kNull };
};

class EnumImpFlow {
public:
    enum Values { kNull };
};

class EnumMetVelocity {
public:
    enum Values { kNull };
};

class EnumMetFlow {
public:
    enum Values { kNull };
};

class EnumParcelClass {
public:
    enum Values { kNull };
};

class EnumParcelStateType {
public:
    enum Values { kNull };
};

class EnumRoadTerrainType {
public:
    enum Values { kNull };
};
