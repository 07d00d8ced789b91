#pragma once
// Start-up pieces of the program, kept apart from main() so they can be
// tested: the application icon and the set-up every window program of ours
// shares. The translation file is chosen in translations/translationfile.h,
// shared with the command line.

#include <memory>

class QIcon;
class QTranslator;

namespace kd::device {
class Dumper;
}

namespace kd::app {

// The window icon in every size we ship, from the program's resources.
QIcon applicationIcon();

// Style, window icon and the system locale's translations: Qt's own into
// `qtTranslator` (its dialogs' labels), the program's into `translator`,
// which wins; call it right after the QApplication is made. The translators
// must outlive every window.
void setUpApplication(QTranslator& translator, QTranslator& qtTranslator);

// The process's dumper, its search taking the extra volumes from the
// environment ($KDRIVER_VOLUMES, device/dumper.h).
std::unique_ptr<kd::device::Dumper> makeDumper();

} // namespace kd::app
