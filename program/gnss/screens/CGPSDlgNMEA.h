#pragma once
// Which NMEA 0183 sentences the connected receiver sends on one of its ports, at which rate, and
// the port's baud rate and NMEA version: read through the driver when the screen opens, chosen in
// a property tree of drop-down items and written back whole on OK. What the receiver offers comes
// from the current receiver model; output on a port that ends the connection is asked first.
#include "program/ui/CXGDialog.h"

#include <array>
#include <memory>

class COptionTree;
class COptionTreeItemComboBox;
class G2;

class CGPSDlgNMEA : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2890;
    static constexpr UINT kTree = 2578;
    // The twelve values: version, port, baud, then the rates of ZDA, GGA, GSA, GSV, VTG, GLL, GNS,
    // RMC and GST (the sentence bits 0x1 to 0x100 in this order).
    enum Value { kVersion, kPort, kBaud, kFirstSentence, kValues = kFirstSentence + 9 };
    // What Apply did.
    enum Applied { kFailed = 0, kSet = 1, kDeclined = 2 };

    explicit CGPSDlgNMEA(G2& manager, CWnd* parent = nullptr);
    ~CGPSDlgNMEA() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    int Apply();
    void BuildTree();
    // The rate list of a sentence: "Off", then the model's rate bits by increasing interval.
    void FillRateList(COptionTreeItemComboBox* item, int current);

    COptionTree* GetTree() const { return tree_.get(); }
    COptionTreeItemComboBox* Item(int value) const { return items_[std::size_t(value)]; }
    int Current(int value) const { return values_[std::size_t(value)]; }
    // The rate codes in list order, by increasing interval.
    static const std::array<int, 27> kRateOrder;
    static CString RateText(int code);

private:
    void OnLayout(const CRect& body) override;

    G2& manager_;
    std::unique_ptr<COptionTree> tree_;
    std::array<COptionTreeItemComboBox*, kValues> items_{};
    std::array<int, kValues> values_{};
    UINT g2Message_ = 0;
};
