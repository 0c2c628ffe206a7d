#pragma once
// The settings inside the connected total station on one property-tree page: atmosphere
// (temperature in °C, pressure in mbar, ppm), refraction, compensator, illumination and a few
// further options, page A for the "/D" models and page B for the Lendric model. Some settings are
// sent as soon as they change, the others when the page closes; only the values the user changed
// are taken from the page, so an untouched page sends nothing. The shown units last as long as
// the object.
#include "program/totalstation/driver/T2.h"
#include "program/ui/CXGDialog.h"

#include <memory>

class COptionTree;
class COptionTreeItem;
class COptionTreeItemComboBox;
class COptionTreeItemEdit;

class CT2SettingDlg : public CXGDialog {
public:
    static constexpr UINT kTemplate = 3211;
    static constexpr UINT kTree = 2578;
    enum class Page { None, A, B };
    // Shown units: 0 °C, 1 °F; 0 mbar, 1 mmHg, 2 inHg.
    static constexpr int kCelsius = 0, kMillibar = 0, kInHg = 2;

    explicit CT2SettingDlg(CWnd* parent = nullptr);
    ~CT2SettingDlg() override;

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void RefreshPage(int query);
    void ApplyPage(int send);

    static Page PageOf(std::uint32_t model);
    const T2InstrumentSettings& GetRecord() const { return record_; }
    COptionTree* GetTree() const { return tree_.get(); }
    // The items of the page as built: the temperature and pressure fields and their unit lists,
    // ppm, and the illumination and compensator lists.
    COptionTreeItemEdit* TemperatureItem() const { return temperature_; }
    COptionTreeItemEdit* PressureItem() const { return pressure_; }
    COptionTreeItemComboBox* TemperatureUnitItem() const { return temperatureUnit_; }
    COptionTreeItemComboBox* PressureUnitItem() const { return pressureUnit_; }
    COptionTreeItemComboBox* CompensatorItem() const { return compensator_; }
    COptionTreeItemComboBox* IlluminationItem() const { return illumination_; }
    COptionTreeItemEdit* PpmItem() const { return ppm_; }
    int GetTemperatureUnit() const { return temperatureUnit; }
    int GetPressureUnit() const { return pressureUnit; }

private:
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;
    void OnLayout(const CRect& body) override;
    void onItemChanged(COptionTreeItem* item);
    void buildPage(Page page);
    void clearItems();
    T2* driver() const;

    std::unique_ptr<COptionTree> tree_;
    T2InstrumentSettings record_;
    int temperatureUnit = kCelsius;
    int pressureUnit = kMillibar;
    // Items of the current build; the tree owns them.
    COptionTreeItemEdit *temperature_ = nullptr, *pressure_ = nullptr, *ppm_ = nullptr,
                        *refraction_ = nullptr, *optionDo3_ = nullptr;
    COptionTreeItemComboBox *temperatureUnit_ = nullptr, *pressureUnit_ = nullptr,
                            *refractionChoice_ = nullptr, *compensator_ = nullptr, *illumination_ = nullptr,
                            *optionDn1_ = nullptr, *optionDn0_ = nullptr, *hzCorrection_ = nullptr;
    // The texts the edit fields were filled with: a field still showing its text is not read.
    CString shownTemperature_, shownPressure_, shownPpm_, shownRefraction_, shownDo3_;
};
