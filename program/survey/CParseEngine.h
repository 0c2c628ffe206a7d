#pragma once
// The parser of typed distances, stations, directions and angles. Besides a plain value in any
// notation ("n45e", "12.3456" as DMS, "5'6 1/2\"", "12.5usft", "1+234.56") it recalls points of the
// open project ("12..15" the distance or direction from 12 to 15, "12..15..18" the sum of two
// distances or the angle at 15) and joins a value and a number with one '+', '-', '*' or '/'.
// Every way of cutting the entry into words is kept as a chain of words; the first chain that
// forms an accepted pattern is evaluated. One engine serves one parse.
#include "platform/framework/CString.h"
#include "program/survey/CParseChain.h"
#include "program/survey/CParseWord.h"

#include <memory>
#include <vector>

class CSurveyUtility;
class CSurveyUtilityServices;

class CParseEngine {
public:
    enum EntryType { kAngleEntry = 0, kQuadrantEntry = 1, kDistanceEntry = 2, kStationEntry = 3 };
    // Longer entries and further readings are refused: the readings grow with every ".." and
    // operator, and a field's entry is never this long.
    static constexpr int kMaxEntryLength = 80;
    static constexpr size_t kMaxChains = 512;

    using Alternatives = std::vector<std::vector<CParseWord>>;

    // The utility gives the units and the conversions; the application's services the points.
    explicit CParseEngine(CSurveyUtility& utility);
    CParseEngine(const CParseEngine&) = delete;
    CParseEngine& operator=(const CParseEngine&) = delete;
    virtual ~CParseEngine() = default;

    // Units 0 mean the project's length unit, both ways. Without operators a '+' is a station mark.
    bool ParseDistance(const CString& text, double& value, CString* error, int fromUnit, int toUnit,
                       bool allowRange, bool allowOperator);
    // fromUnit 0 means the project's angle unit, toUnit 0 decimal degrees. In bearing mode a
    // number's first digit can be its quadrant.
    bool ParseDirection(const CString& text, double& value, CString* error, int fromUnit, int toUnit,
                        bool bearingMode, bool allowRange, bool allowOperator, bool noQuadrantDigits);
    bool Run(int entryType, const CString& text, double& value, CString* error, bool allowRange,
             bool allowOperator);
    // Division by zero and results that are not finite fail.
    bool Evaluate(const CParseChain& chain, int entryType, double& value);

    // Each alternative is three words: before, the mark or operator, after.
    static void SplitAtRange(const CString& text, Alternatives& alternatives);
    static void SplitAtOperator(const CString& text, Alternatives& alternatives);

    // Readers of one word, from the input unit into the output unit. Failure leaves the value.
    bool ParseAngleText(const CString& text, double& value);
    bool ParseDistanceText(const CString& text, double& value);
    // Each appends at most one read copy of the word.
    void ClassifyAngle(const CParseWord& word, std::vector<CParseWord>& results);
    void ClassifyQuadrantAngle(const CParseWord& word, std::vector<CParseWord>& results);
    void ClassifyDistance(const CParseWord& word, std::vector<CParseWord>& results);
    void ClassifyStation(const CParseWord& word, std::vector<CParseWord>& results);
    void ClassifyPoint(const CParseWord& word, std::vector<CParseWord>& results);
    bool ClassifyWord(int entryType, bool pointLookup, const CParseWord& word,
                      std::vector<CParseWord>& results);

    void SetUnits(int inputAngle, int outputAngle, int inputLength, int outputLength);
    // The readings the last entry explored.
    size_t ChainCount() const { return explored_; }

private:
    const CParseChain* readChains(int entryType, const CString& text, bool allowRange, bool allowOperator);
    void classifyInChain(size_t chain, size_t word, int entryType, bool pointLookup);
    void branch(size_t chain, size_t word, Alternatives&& options);
    bool readTerm(const std::vector<CParseWord>& words, size_t& at, int entryType, double& value);
    bool pointValue(const CParseWord& from, const CParseWord& to, int entryType, double& value);

    std::vector<std::unique_ptr<CParseChain>> chains_;
    size_t explored_ = 0;
    CSurveyUtility& utility_;
    CSurveyUtilityServices* points_;
    int inputAngle_;
    int outputAngle_ = 6;
    int inputLength_;
    int outputLength_;
};
