#pragma once
// Start-up pieces of the program, kept apart from main() so they can be
// tested: the application icon and the set-up every window program of ours
// shares. The translation file is chosen in translations/translationfile.h,
// shared with the command line.

class QIcon;
class QTranslator;

namespace kd::app {

// The window icon in every size we ship, from the program's resources.
QIcon applicationIcon();

// Style, window icon and the system locale's translation, installed into
// `translator`; call it right after the QApplication is made. The translator
// must outlive every window.
void setUpApplication(QTranslator& translator);

} // namespace kd::app
