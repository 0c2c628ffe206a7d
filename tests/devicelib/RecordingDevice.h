#pragma once
// A handheld for the device power library's tests: registers kept in memory, drivers that answer as
// the test says, and a record of everything the library did, against a clock that only the
// library's sleeps move.
#include "devicelib/DeviceAccess.h"
#include "devicelib/ModulePowerDriver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

class RecordingDevice : public DeviceAccess {
public:
    struct Change {
        std::uint32_t at; // ms on the clock
        std::uint32_t block;
        std::uint32_t offset;
        std::uint32_t value; // the register's value afterwards
    };
    struct Sent {
        std::string driver;
        std::uint32_t code;
        std::vector<std::uint8_t> input; // the bytes given, or for a set the mask
        std::uint32_t inBytes;
        std::uint32_t outBytes;
        std::int32_t onOff; // a set's on/off word
    };

    // What the handheld is like.
    std::map<std::string, std::string> system; // values of HKLM "\System"
    std::string platform = "CEPC";
    std::set<std::uint32_t> unmappable;              // block addresses that fail to map
    std::set<std::string> drivers{"PMU0:", "SPI4:"}; // drivers that open
    std::set<std::uint32_t> refused;                 // request codes the drivers refuse
    std::uint32_t powered = 0;                       // what a power query answers
    std::uint32_t error = 0;                         // the last error the library reads

    // What the library did.
    std::uint32_t now = 0;
    std::vector<std::string> calls; // "map 0xB1600000", "unmap ...", "open PMU0:", "close PMU0:", "sleep 500"
    std::vector<Change> changes;
    std::vector<Sent> sent;
    std::vector<std::string> debug;
    int platformQueries = 0;

    void Preset(std::uint32_t block, std::uint32_t offset, std::uint32_t value) {
        registers_[{block, offset}] = presets_[{block, offset}] = value;
    }
    std::uint32_t Value(std::uint32_t block, std::uint32_t offset) { return registers_[{block, offset}]; }

    // The levels one bit of a register took, each with the time it changed, from its preset level.
    std::vector<std::pair<std::uint32_t, int>> Levels(std::uint32_t block, std::uint32_t offset, int bit) {
        std::vector<std::pair<std::uint32_t, int>> levels;
        int level = int((presets_[{block, offset}] >> bit) & 1);
        for (const Change& c : changes) {
            if (c.block != block || c.offset != offset) continue;
            const int now = int((c.value >> bit) & 1);
            if (now != level) levels.emplace_back(c.at, now);
            level = now;
        }
        return levels;
    }
    // Where in the changes the first change of a register is (changes.size() when none).
    size_t FirstChange(std::uint32_t block, std::uint32_t offset) const {
        for (size_t i = 0; i < changes.size(); ++i)
            if (changes[i].block == block && changes[i].offset == offset) return i;
        return changes.size();
    }

    std::unique_ptr<RegisterBlock> MapBlock(std::uint32_t address, std::uint32_t bytes) override {
        calls.push_back(Hex("map ", address));
        if (unmappable.count(address)) return nullptr;
        return std::make_unique<Block>(*this, address, bytes);
    }
    DriverHandle OpenDriver(const char* name) override {
        calls.push_back(std::string("open ") + name);
        if (!drivers.count(name)) {
            error = 2;
            return kNoDriver;
        }
        handles_.push_back(name);
        return DriverHandle(handles_.size() - 1);
    }
    bool Request(DriverHandle driver, std::uint32_t code, const void* in, std::uint32_t inBytes, void* out,
                 std::uint32_t outBytes) override {
        Sent s{handles_.at(size_t(driver)), code, {}, inBytes, outBytes, 0};
        if (code == kSetModulePower) {
            ModulePowerSet record;
            std::memcpy(&record, in, sizeof record);
            s.input.resize(4);
            std::memcpy(s.input.data(), &record.mask, 4);
            s.onOff = *record.onOff;
        } else {
            const auto* bytes = static_cast<const std::uint8_t*>(in);
            s.input.assign(bytes, bytes + inBytes);
        }
        sent.push_back(s);
        if (refused.count(code)) {
            error = 31;
            return false;
        }
        if (code == kQueryModulePower) std::memcpy(out, &powered, sizeof powered);
        return true;
    }
    bool CloseDriver(DriverHandle driver) override {
        calls.push_back("close " + handles_.at(size_t(driver)));
        return true;
    }
    std::uint32_t LastError() override { return error; }
    void Sleep(std::uint32_t ms) override {
        calls.push_back("sleep " + std::to_string(ms));
        now += ms;
    }
    void DebugLine(const std::string& text) override { debug.push_back(text); }
    std::optional<std::string> SystemValue(const char* name) override {
        auto it = system.find(name);
        if (it == system.end()) return std::nullopt;
        return it->second;
    }
    std::string PlatformType() override {
        ++platformQueries;
        return platform;
    }

private:
    class Block : public RegisterBlock {
    public:
        Block(RecordingDevice& device, std::uint32_t address, std::uint32_t bytes)
            : device_(device), address_(address), bytes_(bytes) {}
        ~Block() override { device_.calls.push_back(Hex("unmap ", address_)); }
        std::uint32_t Read(std::uint32_t offset) override {
            check(offset);
            return device_.Value(address_, offset);
        }
        void Write(std::uint32_t offset, std::uint32_t value) override {
            std::lock_guard lock(device_.mutex_);
            check(offset);
            store(offset, value);
        }
        void Modify(std::uint32_t offset, std::uint32_t clear, std::uint32_t set) override {
            std::lock_guard lock(device_.mutex_);
            check(offset);
            store(offset, (device_.Value(address_, offset) & ~clear) | set);
        }

    private:
        void check(std::uint32_t offset) const {
            EXPECT_TRUE(offset % 4 == 0 && offset < bytes_) << "register " << offset << " outside the block";
        }
        void store(std::uint32_t offset, std::uint32_t value) {
            device_.registers_[{address_, offset}] = value;
            device_.changes.push_back(Change{device_.now, address_, offset, value});
        }
        RecordingDevice& device_;
        std::uint32_t address_;
        std::uint32_t bytes_;
    };

    static std::string Hex(const char* what, std::uint32_t value) {
        char text[32];
        std::snprintf(text, sizeof text, "%s0x%08X", what, value);
        return text;
    }

    std::mutex mutex_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> registers_, presets_;
    std::vector<std::string> handles_;
};
