#include "catalogue/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kd::catalogue {

namespace {

template <int N>
void fill(QComboBox* box, const ChoiceEntry (&list)[N])
{
    for (const ChoiceEntry& row : list)
        box->insertItem(row.index, QString::fromLatin1(row.text));
    box->setCurrentIndex(0);
}

// An index the widget could never send is ignored rather than read past the list.
template <int N>
bool valueAt(const ChoiceEntry (&list)[N], int index, int32_t& value)
{
    if (index < 0 || index >= N)
        return false;
    value = list[index].value;
    return true;
}

// First row with the value wins; no row means nothing changes.
template <int N>
void selectByValue(QComboBox* box, const ChoiceEntry (&list)[N], int value, int32_t& stored)
{
    if (const ChoiceEntry* row = findChoice(list, value)) {
        box->setCurrentIndex(row->index);
        stored = row->value;
    }
}

} // namespace
} // namespace kd::catalogue

using namespace kd::catalogue;

Settings::Settings(QWidget* parent)
    : QGroupBox(parent)
{
    setTitle(tr("Settings"));
    m_mmcLabel = new QLabel(tr("MMC TYPE:"), this);
    m_mirLabel = new QLabel(tr("MIR TYPE:"), this);
    m_prgLabel = new QLabel(tr("PRG SIZE:"), this);
    m_chrLabel = new QLabel(tr("CHR SIZE:"), this);
    m_ramLabel = new QLabel(tr("RAM SIZE:"), this);
    m_mmcBox = new QComboBox(this);
    m_mirBox = new QComboBox(this);
    m_prgBox = new QComboBox(this);
    m_chrBox = new QComboBox(this);
    m_ramBox = new QComboBox(this);
    m_oldAdapter = new QCheckBox(tr("Enable old NES adapter support"), this);

    auto* labels = new QVBoxLayout;
    for (QLabel* label : {m_mmcLabel, m_mirLabel, m_prgLabel, m_chrLabel, m_ramLabel})
        labels->addWidget(label);
    auto* boxes = new QVBoxLayout;
    for (QComboBox* box : {m_mmcBox, m_mirBox, m_prgBox, m_chrBox, m_ramBox})
        boxes->addWidget(box);
    auto* row = new QHBoxLayout;
    row->addLayout(labels);
    row->addLayout(boxes);
    auto* checks = new QVBoxLayout;
    checks->addWidget(m_oldAdapter);
    auto* column = new QVBoxLayout;
    column->addLayout(row);
    column->addLayout(checks);
    setLayout(column);

    // Every box opens on its first row, which is what a new record holds.
    for (int mapper = 0; mapper < kMapperCount; ++mapper)
        m_mmcBox->insertItem(mapper, QString::number(mapper));
    m_mmcBox->setCurrentIndex(0);
    fill(m_mirBox, kMirroringList);
    fill(m_prgBox, kPrgSizeList);
    fill(m_chrBox, kChrSizeList);
    fill(m_ramBox, kRamSizeList);

    // activated fires only on a user's pick, so presets from code never loop back.
    connect(m_mmcBox, QOverload<int>::of(&QComboBox::activated), this, &Settings::setMmcType);
    connect(m_mirBox, QOverload<int>::of(&QComboBox::activated), this, &Settings::setMirType);
    connect(m_prgBox, QOverload<int>::of(&QComboBox::activated), this, &Settings::setPrgSize);
    connect(m_chrBox, QOverload<int>::of(&QComboBox::activated), this, &Settings::setChrSize);
    connect(m_ramBox, QOverload<int>::of(&QComboBox::activated), this, &Settings::setRamSize);
    connect(m_oldAdapter, &QCheckBox::stateChanged, this, &Settings::setCheck);
}

Settings::~Settings() = default;

void Settings::setMmcType(int type)
{
    if (type >= 0 && type < kMapperCount)
        m_values.mapper = type;
}

void Settings::setMirType(int type) { valueAt(kMirroringList, type, m_values.mirroring); }

void Settings::setChrSize(int index) { valueAt(kChrSizeList, index, m_values.chrSize); }

void Settings::setPrgSize(int index) { valueAt(kPrgSizeList, index, m_values.prgSize); }

void Settings::setRamSize(int index) { valueAt(kRamSizeList, index, m_values.ramSize); }

void Settings::setCheck(int index) { m_values.oldAdapter = index == Qt::Checked; }

int Settings::getMmcType() { return m_values.mapper; }

int Settings::getMirType() { return m_values.mirroring; }

int Settings::getPrgSize() { return m_values.prgSize; }

int Settings::getChrSize() { return m_values.chrSize; }

int Settings::getRamSize() { return m_values.ramSize; }

bool Settings::getCheckType() { return m_values.oldAdapter; }

int Settings::getPrgCRC() { return static_cast<int>(m_values.prgCrc); }

void Settings::selectMmcType(int mapper)
{
    if (mapper < 0 || mapper >= kMapperCount)
        return;
    m_values.mapper = mapper;
    m_mmcBox->setCurrentIndex(mapper);
}

void Settings::selectMirType(int code) { selectByValue(m_mirBox, kMirroringList, code, m_values.mirroring); }

void Settings::selectPrgSize(int bytes) { selectByValue(m_prgBox, kPrgSizeList, bytes, m_values.prgSize); }

void Settings::selectChrSize(int bytes) { selectByValue(m_chrBox, kChrSizeList, bytes, m_values.chrSize); }

void Settings::selectRamSize(int bytes) { selectByValue(m_ramBox, kRamSizeList, bytes, m_values.ramSize); }

void Settings::setPrgCRC(uint32_t crc) { m_values.prgCrc = crc; }
