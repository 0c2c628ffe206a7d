#pragma once
// The drawing converter's side of the conversion protocol. The program creates the shared memory
// block "PLDCFMO" (518 bytes) and starts
//     DwgConvert -InputFile=<path> -OutputFile=<path>
// with each argument a word of its own (no shell). The converter writes its status (int32 at 0:
// 0 done, 3 the tool failed on the drawing, 4 no tool for this kind of drawing, 2 bad arguments)
// and its progress in percent (int32 at 8, 100 when finished) into the block.
//
// The work goes to the tools installed on the system: GDAL's ogr2ogr for DGN (version 7)
// to DXF, and dwg2dxf / dxf2dwg for DWG when they are installed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dwgconvert {

constexpr const char* kBlockName = "/PLDCFMO";
constexpr std::size_t kBlockSize = 518;
constexpr std::int32_t kDone = 0;
constexpr std::int32_t kBadArguments = 2;
constexpr std::int32_t kToolFailed = 3;
constexpr std::int32_t kNoTool = 4;

struct Request {
    std::string input;
    std::string output;
};

// The two paths, or nothing when an argument is missing or unknown.
std::optional<Request> ParseArguments(const std::vector<std::string>& arguments);
// The command that converts the request (program first), empty when no installed tool fits.
std::vector<std::string> ToolCommand(const Request& request);
// Runs the conversion and reports into the block when it can be opened; the status.
int Run(const Request& request);

} // namespace dwgconvert
