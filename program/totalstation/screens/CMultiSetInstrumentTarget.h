#pragma once
// The instrument's side of a multiple-sets record, which the observation control and the robotic
// target list both drive: the target kind it is told, its current target for the record, the
// captured target made current, and the automatic target recognition that follows the target.
struct structMSRoboticListRec;
class CTarget;

class CMultiSetInstrumentTarget {
public:
    // Tells the instrument the record's target kind: 1 for the backsight, 0 for a foresight.
    static int Select(const structMSRoboticListRec& record);
    // The instrument's current target of the record's kind; null without a target collection.
    static CTarget* Current(const structMSRoboticListRec& record);
    // The record's captured target becomes the current one of its kind, saved with the profile.
    static void MakeCapturedCurrent(const structMSRoboticListRec& record);
    // Recognition on for a prism where sets read automatically and the instrument has it; off
    // for any other target.
    static void FollowWithAtr(const structMSRoboticListRec& record);
};
