/*
 * Hands the libraries' UTF-8 text to Qt as a `QString`.
 */
#pragma once

#include <QString>
#include <string>

namespace Lumivar {

inline QString toQt(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace Lumivar
