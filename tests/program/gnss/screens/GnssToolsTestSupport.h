#pragma once
// The receiver status and tool screens on a headless screen: the set-up screens' fixture with a
// driver that records what the screens ask of it and answers as a test sets, and helpers that
// publish a snapshot through the driver as its monitor would.
#include "program/gnssdata/G2DataSatelliteList.h"
#include "tests/program/gnss/setup/GnssSetupTestSupport.h"

#include <functional>
#include <vector>

class ToolsDriver : public ScriptedDriver {
public:
    using ScriptedDriver::ScriptedDriver;

    int SetSatelliteOutput(int on) override {
        satelliteOutput.push_back(on);
        return 1;
    }
    int SetConstellations(std::uint32_t mask) override {
        sentConstellations.push_back(mask);
        return constellationWrite;
    }
    int GetConstellations(std::uint32_t& mask) override {
        if (ownConstellations) return ScriptedDriver::GetConstellations(mask);
        mask = receiverConstellations;
        return constellationRead;
    }
    int GetNMEAOutput(int& port, int& baud, int* rates, int count) override {
        port = nmeaPort;
        baud = nmeaBaud;
        for (int i = 0; i < count && i < int(nmeaRates.size()); ++i)
            rates[i] = nmeaRates[std::size_t(i)];
        return nmeaRead;
    }
    int SetNMEAOutput(int port, int baud, const int* rates, int count) override {
        sentNmea.push_back({port, baud, std::vector<int>(rates, rates + count)});
        return nmeaWrite;
    }
    int QueryReceiverInfo() override {
        ++infoQueries;
        return infoAnswer;
    }
    int QueryStorage() override { return storageAnswer; }
    int ListFiles() override {
        ++listings;
        return listAnswer;
    }
    int GetLogFile(CString& name, int& flag) override {
        name = logFile;
        flag = logFlag;
        return logFileAnswer;
    }
    int StartLogging(const char* fileName, int rateCode, int formatKind) override {
        startedLogs.push_back(fileName);
        return startAnswer;
    }
    int StopLogging() override { return 1; }
    int DeleteFiles(const CString& name, int index) override {
        deletes.push_back({name, index});
        return 1;
    }
    int QueryLogEntries() override {
        ++slotQueries;
        return 1;
    }
    int ApplyLogEntry() override {
        ++slotApplies;
        return 1;
    }
    int GetGlonassBias(int& mode, int& source, double& value) override {
        mode = biasMode;
        source = biasSource;
        value = biasValue;
        return biasRead;
    }
    int SetGlonassBias(int mode, int source, double value) override {
        sentBias.push_back({mode, source, value});
        return biasWrite;
    }
    int StartOutput() override {
        ++outputStarts;
        return 1;
    }
    int StopOutput() override {
        ++outputStops;
        return 1;
    }

    // The snapshot the monitor would publish: the satellites, and the position as given.
    void Publish(G2Data data) {
        WorkingData().CopyFrom(data);
        WorkingData().satellites.CopyFrom(data.satellites, 0);
        PublishPosition(1, 0);
    }
    void SetCapability(std::uint32_t mask) { constellationCapability_ = mask; }
    void SetEnabled(std::uint32_t mask) { SetEnabledConstellations(mask); }
    void SetElevationMask(int degrees) { elevationMaskInUse_ = degrees; }

    struct Nmea {
        int port, baud;
        std::vector<int> rates;
    };
    struct Bias {
        int mode, source;
        double value;
    };
    std::vector<int> satelliteOutput;
    std::vector<std::uint32_t> sentConstellations;
    std::uint32_t receiverConstellations = 0;
    // 1: the choice is read as a receiver without constellation commands gives it.
    int ownConstellations = 0;
    int constellationRead = 1, constellationWrite = 1;
    int nmeaPort = 4, nmeaBaud = 0x800, nmeaRead = 1, nmeaWrite = 1;
    std::vector<int> nmeaRates = std::vector<int>(9, 0);
    std::vector<Nmea> sentNmea;
    int infoQueries = 0, infoAnswer = 1;
    int storageAnswer = 1, listAnswer = 1, listings = 0;
    CString logFile;
    int logFlag = 0, logFileAnswer = 1, startAnswer = 1;
    std::vector<std::string> startedLogs;
    std::vector<std::pair<CString, int>> deletes;
    int slotQueries = 0, slotApplies = 0;
    int biasMode = 0, biasSource = 0, biasRead = 1, biasWrite = 1;
    double biasValue = 0;
    std::vector<Bias> sentBias;
    int outputStarts = 0, outputStops = 0;
};

class GnssToolsTest : public GnssSetupTest {
protected:
    explicit GnssToolsTest(const Screen& screen = kQuarterVga) : GnssSetupTest(screen) {}
    ToolsDriver& adoptTools() {
        auto d = std::make_unique<ToolsDriver>(profile(), std::uint32_t(profile().modelCode));
        ToolsDriver& kept = *d;
        manager.AdoptDriver(std::move(d));
        return kept;
    }
    static G2DataSatellite satellite(int constellation, int prn, int azimuth, int elevation, int used,
                                     std::vector<double> snr = {}) {
        G2DataSatellite s;
        s.constellation = constellation;
        s.prn = prn;
        s.azimuth = azimuth;
        s.elevation = elevation;
        s.used = used;
        for (std::size_t i = 0; i < snr.size() && i < std::size_t(G2DataSatellite::kSignals); ++i)
            s.snr[i] = snr[i];
        return s;
    }
    static G2Data withSatellites(const std::vector<G2DataSatellite>& list) {
        G2Data data;
        for (const G2DataSatellite& s : list)
            data.satellites.AppendSatellite(s);
        return data;
    }
};
