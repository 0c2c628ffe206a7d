#pragma once
// What the device power library needs of the handheld: its register blocks, its drivers, sleeps,
// the debug output, the registry and the platform type. The library's logic runs over this, so it
// is the same over the machine's own switches (LinuxDevice) and over a recording fake in tests.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// One mapped block of 32-bit registers, reached by byte offsets; unmapped when released.
class RegisterBlock {
public:
    virtual ~RegisterBlock() = default;
    virtual std::uint32_t Read(std::uint32_t offset) = 0;
    virtual void Write(std::uint32_t offset, std::uint32_t value) = 0;
    // Clears the bits of clear, then sets the bits of set, as one step: read-modify-writes of one
    // register from several threads are serialised, so none loses another's change.
    virtual void Modify(std::uint32_t offset, std::uint32_t clear, std::uint32_t set) = 0;
};

using DriverHandle = int;
inline constexpr DriverHandle kNoDriver = -1;

class DeviceAccess {
public:
    virtual ~DeviceAccess() = default;

    // Maps bytes of registers at address (a virtual address of the kernel's statically mapped space);
    // null when the block cannot be reserved or mapped.
    virtual std::unique_ptr<RegisterBlock> MapBlock(std::uint32_t address, std::uint32_t bytes) = 0;

    // A driver by its device name ("PMU0:"), opened for reading and writing; kNoDriver when it
    // cannot be opened, with LastError telling why.
    virtual DriverHandle OpenDriver(const char* name) = 0;
    // A device I/O control request with inBytes of input and room for outBytes of output (either may
    // be null with size 0); false when the driver refused it, with LastError telling why.
    virtual bool Request(DriverHandle driver, std::uint32_t code, const void* in, std::uint32_t inBytes,
                         void* out, std::uint32_t outBytes) = 0;
    virtual bool CloseDriver(DriverHandle driver) = 0;
    // The handheld's error code of the calling thread's last failed call.
    virtual std::uint32_t LastError() = 0;

    // Blocks the calling thread.
    virtual void Sleep(std::uint32_t milliseconds) = 0;
    // A line of the debug output, written as given (the library's message boxes go here too).
    virtual void DebugLine(const std::string& text) = 0;
    // The text value of the registry key HKLM "\System", whole; nullopt when the key or the value
    // cannot be read.
    virtual std::optional<std::string> SystemValue(const char* name) = 0;
    // The system's platform type text ("PocketPC" on a Pocket PC).
    virtual std::string PlatformType() = 0;
};
