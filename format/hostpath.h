// The narrow form of a user's or the program's file path that the device
// layer's file calls and the script loader take. Windows gets UTF-8, which
// the Windows platform file widens to UTF-16: the local 8-bit form there is
// the ANSI code page, which cannot hold every name a user gives a file.
// Elsewhere it is the file system's own encoding, as Qt uses it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace kd::format {

inline QByteArray hostPath(const QString& path)
{
#ifdef _WIN32
    return path.toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

inline QString fromHostPath(const QByteArray& path)
{
#ifdef _WIN32
    return QString::fromUtf8(path);
#else
    return QFile::decodeName(path);
#endif
}

} // namespace kd::format
