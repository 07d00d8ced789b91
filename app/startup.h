#pragma once
// Start-up pieces of the program, kept apart from main() so they can be
// tested: the application icon. The translation file is chosen in
// translations/translationfile.h, shared with the command line.

class QIcon;

namespace kd::app {

// The window icon in every size we ship, from the program's resources.
QIcon applicationIcon();

} // namespace kd::app
