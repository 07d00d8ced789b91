/*
 * Keeps the wanted faults and cartridge in fields and turns them into control text. Each setter
 * stores its value and then calls apply(), which writes out the complete state and hands it to the
 * derived fixture's applyControlText(). Since storing comes first, a value stays set when the call
 * returns false, and goes out with the next text unless clearControls() drops it.
 */
#include "dumpercontrol.h"

#include <QFileInfo>
#include <QTextStream>

namespace kd::testsupport {

bool DumperControls::setUnplugged(bool on)
{
    m_unplugged = on;
    return apply();
}

bool DumperControls::setEraseHang(bool on)
{
    m_eraseHang = on;
    return apply();
}

bool DumperControls::setNoCartridge(bool on)
{
    m_noCartridge = on;
    return apply();
}

bool DumperControls::setFlaky(double rate)
{
    m_flaky = rate;
    return apply();
}

bool DumperControls::setSwitch(const QString& name, bool on)
{
    m_switches[name] = on;
    return apply();
}

bool DumperControls::setRate(const QString& name, double rate)
{
    m_rates[name] = rate;
    return apply();
}

bool DumperControls::setList(const QString& name, const QString& items)
{
    m_lists[name] = items;
    return apply();
}

bool DumperControls::saveSram() { return apply(true); }

bool DumperControls::insertCartridge(const QString& image)
{
    // Absolute, so that the path does not depend on the working directory of whoever reads the
    // text.
    m_cartridge = QFileInfo(image).absoluteFilePath();
    return apply();
}

bool DumperControls::takeOutCartridge()
{
    m_cartridge = QStringLiteral("none");
    return apply();
}

void DumperControls::clearControls()
{
    // Nothing is sent here. m_requests keeps its value, so save request numbers go on rising
    // across starts.
    m_unplugged = m_eraseHang = m_noCartridge = false;
    m_flaky = 0.0;
    m_cartridge.clear();
    m_switches.clear();
    m_rates.clear();
    m_lists.clear();
}

bool DumperControls::apply(bool saveSram)
{
    QString text;
    QTextStream out(&text);
    out << "unplug " << (m_unplugged ? "on" : "off") << '\n'
        << "erase-hang " << (m_eraseHang ? "on" : "off") << '\n'
        << "no-cart " << (m_noCartridge ? "on" : "off") << '\n'
        << "flaky " << m_flaky << '\n';
    // Empty leaves the line out, while "none" from takeOutCartridge() is written and repeated in
    // later texts until another image or clearControls() replaces it.
    if (!m_cartridge.isEmpty())
        out << "cartridge " << m_cartridge << '\n';
    for (auto it = m_switches.cbegin(); it != m_switches.cend(); ++it)
        out << it.key() << ' ' << (it.value() ? "on" : "off") << '\n';
    for (auto it = m_rates.cbegin(); it != m_rates.cend(); ++it)
        out << it.key() << ' ' << it.value() << '\n';
    for (auto it = m_lists.cbegin(); it != m_lists.cend(); ++it)
        out << it.key() << ' ' << it.value() << '\n';
    if (saveSram)
        out << "save-sram\n# request " << ++m_requests << '\n';
    out.flush();
    return applyControlText(text);
}

} // namespace kd::testsupport
