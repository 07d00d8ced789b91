#pragma once
// A mapper 0 script whose dump runs away: it says "looping" once and then
// loops for ever without calling a native, so only the interpreter's check
// at each line can end it.

namespace kd::testsupport {

inline constexpr const char kRunawayDumpScript[] = "function cpu_dump(d, size, crc) {\n"
                                                   "  print(\"looping\");\n"
                                                   "  local n = 0;\n"
                                                   "  while (true) {\n"
                                                   "    n += 1;\n"
                                                   "  }\n"
                                                   "}\n";

} // namespace kd::testsupport
