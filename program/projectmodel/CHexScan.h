#pragma once
// One laser scan measured from a set-up: its times, area, mode, rate, point file, resolutions,
// distance filter and defining directions, written as a HeXML Scan.
#include "platform/framework/CString.h"

#include <vector>

class FStream;

class CHexScan {
public:
    static constexpr double kMaxDistance = 90000.0;

    CHexScan() = default;
    virtual ~CHexScan() = default;

    void WriteHeXML(FStream& stream) const;

    void SetName(const CString& name) { name_ = name; }
    const CString& GetName() const { return name_; }
    void SetState(const CString& state) { state_ = state; }
    void SetTimeCreated(const CString& time) { timeCreated_ = time; }
    void SetTimeModified(const CString& time) { timeModified_ = time; }
    // 0 rectangular, 1 full dome, 2 polygon, 3 horizontal and vertical; other codes leave no type.
    void SetAreaType(int code);
    const CString& GetAreaType() const { return areaType_; }
    // 0 continuous, 1 stop and go; other codes leave no mode.
    void SetMode(int code);
    const CString& GetMode() const { return mode_; }
    // 0 full, 1 middle, 2 low, 3 adaptive; other codes give "Invalid".
    void SetRate(int code);
    const CString& GetRate() const { return rate_; }
    // The point file's bare name: no folder, no quotes, no last extension.
    void SetFileName(const CString& path);
    const CString& GetFileName() const { return fileName_; }
    void SetHorizontalResolution(double angle) { horizontalResolution_ = angle; }
    void SetVerticalResolution(double angle) { verticalResolution_ = angle; }
    void SetFilterOn(int on) { filterOn_ = on ? 1 : 0; }
    // A distance outside 0 to 90,000 is stored as 0 and gives 1.
    int SetFilterMin(double distance) { return storeDistance(minDistance_, distance); }
    int SetFilterMax(double distance) { return storeDistance(maxDistance_, distance); }
    double GetFilterMin() const { return minDistance_; }
    double GetFilterMax() const { return maxDistance_; }
    // One defining direction of the scan area, radians.
    void AddDirection(double horizontal, double zenith);
    int GetDirectionCount() const { return int(horizontal_.size()); }

private:
    static int storeDistance(double& stored, double distance);
    void writeDefinition(FStream& stream) const;

    CString name_, state_, timeCreated_, timeModified_, areaType_, mode_, rate_, fileName_;
    double horizontalResolution_ = 0.0;
    double verticalResolution_ = 0.0;
    int filterOn_ = 0;
    double minDistance_ = 0.0;
    double maxDistance_ = 0.0;
    std::vector<double> horizontal_;
    std::vector<double> zenith_;
};
