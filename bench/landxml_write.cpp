// Writing LandXML through FStream's buffered output: a project's points element by element, and
// the save a surveyor waits for, a design document with its points and figures. Each against a
// plain loop writing the same elements in the same iteration on the thread's processor clock:
// numbers by std::to_chars, text escaped a character at a time, put out with stdio (the save's
// floor also syncs its file and renames it into place, as a save does); ratio_to_limit is at most
// 1 within 2 times the floor, from the medians.
#include "Measure.h"
#include "program/projectmodel/CDesignFigureServices.h"
#include "program/projectmodel/CgPointsCollectionQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "shared-library/model/CFiguresBase.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/DoubleCollection.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/IntegerObject.h"
#include "shared-library/model/StringObject.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using measure::median;
using measure::threadSeconds;

constexpr double kLimitTimesFloor = 2.0;

constexpr int kPoints = 100000;
// One figure for every ten points, each a chain through its ten points.
constexpr int kPointsPerFigure = 10;

// The floor's writer: text gathered in a buffer and put out with stdio a buffer at a time.
class PlainXml {
public:
    explicit PlainXml(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {}
    PlainXml(const PlainXml&) = delete;
    PlainXml& operator=(const PlainXml&) = delete;
    ~PlainXml() { close(); }
    PlainXml& operator<<(std::string_view text) {
        buffer_ += text;
        if (buffer_.size() >= kFlushBytes) flush();
        return *this;
    }
    PlainXml& number(long value) {
        char digits[24];
        return *this << std::string_view(
                   digits, size_t(std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
    }
    // Eight decimals, as the project's coordinates are written.
    PlainXml& fixed(double value) {
        char digits[64];
        const auto end =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 8).ptr;
        return *this << std::string_view(digits, size_t(end - digits));
    }
    PlainXml& escaped(std::string_view text) {
        for (char c : text)
            switch (c) {
            case '&':
                *this << "&amp;";
                break;
            case '<':
                *this << "&lt;";
                break;
            case '>':
                *this << "&gt;";
                break;
            case '"':
                *this << "&quot;";
                break;
            default:
                buffer_ += c;
            }
        return *this;
    }
    // Puts out the rest and, when asked, syncs the file to storage before it closes.
    void close(bool sync = false) {
        if (!file_) return;
        flush();
        if (sync) {
            std::fflush(file_);
            fsync(fileno(file_));
        }
        std::fclose(file_);
        file_ = nullptr;
    }

private:
    static constexpr size_t kFlushBytes = size_t(64) << 10;
    void flush() {
        std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
        buffer_.clear();
    }
    std::FILE* file_;
    std::string buffer_;
};

// One point element as the point writers put it out: tag, a few attributes, coordinates.
void writePoint(FStream& stream, int id, const DoubleCollection& coordinates, const CString& desc) {
    stream.write(L"<CgPoint name=\"");
    IntegerObject::streamOut(id, stream);
    stream.write(L"\" desc=\"");
    StringObject::streamOut(desc, stream);
    stream.write(L"\" state=\"existing\">");
    coordinates.toStream(stream);
    stream.write(L"</CgPoint>");
}

double northingOf(int i) {
    return 5000000.0 + i * 0.731;
}
double eastingOf(int i) {
    return 400000.0 + i * 1.137;
}
double elevationOf(int i) {
    return 100.0 + (i % 1000) * 0.01;
}

// The floor of the points: the same elements with the same attributes and coordinates.
double plainPoints(const std::string& path) {
    const double start = threadSeconds();
    PlainXml out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><LandXML><CgPoints>";
    for (int i = 0; i < kPoints; ++i) {
        out << "<CgPoint name=\"";
        out.number(i + 1) << "\" desc=\"";
        out.escaped("EP & curb") << "\" state=\"existing\">";
        out.fixed(northingOf(i)) << " ";
        out.fixed(eastingOf(i)) << " ";
        out.fixed(elevationOf(i)) << "</CgPoint>";
    }
    out << "</CgPoints></LandXML>";
    out.close();
    return threadSeconds() - start;
}

void BM_WritePoints(benchmark::State& state) {
    const measure::BenchFolder folder("pl-bench-");
    const CString path = L"\\points.xml";
    const CString desc = L"EP & curb";
    const std::string plainPath = (folder.path() / "plain.xml").string();
    DoubleCollection coordinates;
    int64_t bytes = 0;
    std::vector<double> ours, floor;
    for (auto _ : state) {
        const double start = threadSeconds();
        FStream stream(path);
        stream.write(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><LandXML><CgPoints>");
        for (int i = 0; i < kPoints; ++i) {
            coordinates.setNorthing(northingOf(i));
            coordinates.setEasting(eastingOf(i));
            coordinates.setElevation(elevationOf(i));
            writePoint(stream, i + 1, coordinates, desc);
        }
        stream.write(L"</CgPoints></LandXML>");
        if (!stream.Close()) state.SkipWithError("save failed");
        ours.push_back(threadSeconds() - start);
        floor.push_back(plainPoints(plainPath));
        bytes += int64_t(std::filesystem::file_size(folder.path() / "points.xml"));
    }
    state.SetBytesProcessed(bytes);
    state.counters["points"] = kPoints;
    state.counters["plain_ms"] = median(floor) * 1e3;
    state.counters["x_plain"] = median(ours) / median(floor);
    state.counters["ratio_to_limit"] = median(ours) / median(floor) / kLimitTimesFloor;
}

// The project's figures, each written as the chain of its points.
class ChainFigures : public CDesignFigureServices {
public:
    ChainFigures() : records_(kPoints / kPointsPerFigure) {
        for (size_t i = 0; i < records_.size(); ++i) {
            records_[i].grpNum = short(i % 30000);
            records_[i].next = i + 1 < records_.size() ? &records_[i + 1] : nullptr;
        }
        figures_.SetFirst(records_.data(), int(records_.size()));
    }
    CFiguresBase* GetFigures() override { return &figures_; }
    // As the figures' writer puts a chain out: its name, then each vertex's id and a blank.
    void WriteFigure(FStream& stream, const FigInfo* figure) override {
        const int number = int(figure - records_.data());
        stream.write(L"<Chain name=\"F");
        IntegerObject::streamOut(number, stream);
        stream.write(L"\">");
        for (int id = number * kPointsPerFigure + 1; id <= (number + 1) * kPointsPerFigure; ++id) {
            IntegerObject::streamOut(id, stream);
            stream.write(L" ");
        }
        stream.write(L"</Chain>");
    }

private:
    class FigureList : public CFiguresBase {
    public:
        void SetFirst(FigInfo* first, int count) {
            m_pFirstFig = first;
            m_nFigCount = count;
        }
    };
    FigureList figures_;
    std::vector<FigInfo> records_;
};

// The floor of the save: the same head, points and chains, synced and renamed into place.
double plainDocument(const std::filesystem::path& target) {
    const double start = threadSeconds();
    const std::filesystem::path temporary = target.string() + ".new";
    PlainXml out(temporary.string());
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LandXML "
           "xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://www.landxml.org/"
           "schema/LandXML-1.2 http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd\" "
           "date=\"2026-12-30\" "
           "time=\"06:13:13\" version=\"1.2\"><Units><Metric areaUnit=\"hectare\" linearUnit=\"meter\" "
           "volumeUnit=\"cubicMeter\" pressureUnit=\"mmHG\" angularUnit=\"decimal degrees\" "
           "directionUnit=\"decimal degrees\"></Metric></Units><CgPoints name=\"Survey\">";
    for (int i = 0; i < kPoints; ++i) {
        out << "<CgPoint name=\"";
        out.number(i + 1) << "\" DTMAttribute=\"ground\">";
        out.fixed(northingOf(i)) << " ";
        out.fixed(eastingOf(i)) << " ";
        out.fixed(elevationOf(i)) << "</CgPoint>";
    }
    out << "</CgPoints><Surfaces><Surface name=\"Figures\"><SourceData>";
    for (int f = 0; f < kPoints / kPointsPerFigure; ++f) {
        out << "<Chain name=\"F";
        out.number(f) << "\">";
        for (int id = f * kPointsPerFigure + 1; id <= (f + 1) * kPointsPerFigure; ++id)
            out.number(id) << " ";
        out << "</Chain>";
    }
    out << "</SourceData></Surface></Surfaces></LandXML>";
    out.close(true);
    std::filesystem::rename(temporary, target);
    return threadSeconds() - start;
}

void BM_SaveDocumentWithFigures(benchmark::State& state) {
    const measure::BenchFolder folder("pl-bench-");
    LXDocQV doc;
    auto* group = new CgPointsQV(&doc.GetPointGroups());
    group->setName(L"Survey");
    doc.GetPointGroups().Adopt(L"Survey", group);
    for (int i = 0; i < kPoints; ++i) {
        auto* point = new CgPoint(group);
        const CString id(FormatText(L"%d", i + 1));
        point->setName(id);
        point->setNorthing(northingOf(i));
        point->setEasting(eastingOf(i));
        point->setElevation(elevationOf(i));
        group->GetPointMap().SetAt(id, point);
    }
    ChainFigures figures;
    CDesignFigureServices::Install(&figures);
    int64_t bytes = 0;
    std::vector<double> ours, floor;
    for (auto _ : state) {
        // The point groups and the figures: what an export of this project writes.
        const double start = threadSeconds();
        if (!doc.SaveFile(L"\\design.xml", 0, 0, 1, 1, 0, 0)) state.SkipWithError("save failed");
        ours.push_back(threadSeconds() - start);
        floor.push_back(plainDocument(folder.path() / "plain.xml"));
        bytes += int64_t(std::filesystem::file_size(folder.path() / "design.xml"));
    }
    CDesignFigureServices::Install(nullptr);
    state.SetBytesProcessed(bytes);
    state.counters["points"] = kPoints;
    state.counters["figures"] = kPoints / kPointsPerFigure;
    state.counters["plain_ms"] = median(floor) * 1e3;
    state.counters["x_plain"] = median(ours) / median(floor);
    state.counters["ratio_to_limit"] = median(ours) / median(floor) / kLimitTimesFloor;
}

} // namespace

BENCHMARK(BM_WritePoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDocumentWithFigures)->Unit(benchmark::kMillisecond);
