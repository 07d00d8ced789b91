// File names the program gives the user's files (dumps that name
// themselves, the folders of the saves' history): the catalogue's title made
// safe for the file systems users keep them on (Linux, and Windows with its
// FAT and NTFS volumes), and a numbered name instead of an existing file.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace kd::format {

// The title as a file's base name that both Linux and Windows accept:
// the characters Windows forbids (< > : " / \ | ? *) and control characters
// become '_', leading blanks and trailing dots and blanks go (Windows drops
// them, so two names would meet), a name Windows reserves for a device (CON,
// PRN, AUX, NUL, COM0-COM9, LPT0-LPT9 and COM/LPT with a superscript 1-3,
// with any extension, in any letter case) gets a '_' appended, and a name longer than kMaxBaseName characters
// is cut. Empty when nothing is left.
QString safeBaseName(const QString& title);
inline constexpr int kMaxBaseName = 120;

// The base name of a cartridge's dump: the title's safe form, or the key in
// eight hex digits when the catalogue has no title.
QString dumpBaseName(const QString& title, uint32_t key);

// A base name in folder that none of the files base + suffix has yet,
// letter case ignored (Windows and most USB sticks ignore it): base itself,
// else "base (2)", "base (3)", ...
QString freeBaseName(const QString& folder, const QString& base, const QStringList& suffixes);

} // namespace kd::format
