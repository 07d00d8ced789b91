#pragma once
// The settings panel: the parameters of the inserted cartridge, chosen by
// hand or preset by Info from the catalogue. Values are kept as byte counts
// and codes, never as list positions, so a job copies them as they are.

#include "catalogue/choices.h"

#include <QGroupBox>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;

class Settings : public QGroupBox {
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
