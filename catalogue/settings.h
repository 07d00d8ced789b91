#pragma once
// The settings panel: the parameters of the inserted cartridge, chosen by
// hand or preset by Info from the catalogue. Values are kept as byte counts
// and codes, never as list positions, so a job copies them as they are.

#include "jobs/ines.h"

#include <QGroupBox>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;

namespace kd::catalogue {

// Mirroring codes as the iNES header and the mapper scripts understand them
// (defined once with the header). There is no code 2: AUTO is 3.
using kd::jobs::kMirrorVertical;
using kd::jobs::kMirrorHorizontal;
using kd::jobs::kMirrorAuto;
using kd::jobs::kMirrorFourScreen;

// One row of a choice list. The text field is fixed-size so the lists can be
// plain constant tables; 15 ASCII characters are enough for every item.
struct ChoiceEntry {
    int32_t index;
    int32_t value;
    char text[16];
};
static_assert(sizeof(ChoiceEntry) == 24, "two 32-bit fields and a 16-byte text");

// The values the panel holds, as one record for whoever copies them.
struct CartridgeSettings {
    int32_t mapper = 0;
    int32_t mirroring = kMirrorAuto;
    int32_t prgSize = 16384;
    int32_t chrSize = 0;
    int32_t ramSize = 0;
    bool oldAdapter = false;
    uint32_t prgCrc = 0;
};

constexpr int kMapperCount = 256;
constexpr int kMirroringRows = 4;
constexpr int kPrgRows = 8;
constexpr int kChrRows = 9;
constexpr int kRamRows = 4;

// The lists in item order. The mirroring list is built from the named codes.
extern const ChoiceEntry kMirroringList[kMirroringRows];
extern const ChoiceEntry kPrgSizeList[kPrgRows];
extern const ChoiceEntry kChrSizeList[kChrRows];
extern const ChoiceEntry kRamSizeList[kRamRows];

} // namespace kd::catalogue

class Settings : public QGroupBox
{
    Q_OBJECT
public:
    explicit Settings(QWidget* parent = nullptr);
    ~Settings() override;

    // Presets used by Info and FLASH; they take values, not item indexes.
    void selectMmcType(int mapper);
    void selectMirType(int code);
    void selectPrgSize(int bytes);
    void selectChrSize(int bytes);
    void selectRamSize(int bytes);
    void setPrgCRC(uint32_t crc);

    kd::catalogue::CartridgeSettings cartridgeSettings() const { return m_values; }

public slots:
    // Setters take item indexes: they are fed by the widgets' signals.
    void setMmcType(int type);
    void setMirType(int type);
    void setChrSize(int index);
    void setPrgSize(int index);
    void setRamSize(int index);
    void setCheck(int index);
    int getMmcType();
    int getMirType();
    int getPrgSize();
    int getChrSize();
    int getRamSize();
    bool getCheckType();
    int getPrgCRC();

private:
    QLabel* m_mmcLabel;
    QLabel* m_mirLabel;
    QLabel* m_prgLabel;
    QLabel* m_chrLabel;
    QLabel* m_ramLabel;
    QComboBox* m_mmcBox;
    QComboBox* m_mirBox;
    QComboBox* m_prgBox;
    QComboBox* m_chrBox;
    QComboBox* m_ramBox;
    QCheckBox* m_oldAdapter;
    kd::catalogue::CartridgeSettings m_values;
};
