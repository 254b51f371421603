#pragma once

#include <string_view>

namespace verbosk {

// Each row holds code, factor, symbol and name.
inline constexpr std::wstring_view kUnitFile =
    L"\uFEFF// Version of 21.07.2020\r\n"
    L"10\t\t0.0\tL\tlength // unit number 0 describes the quantity, not a unit\r\n"
    L"10001\t1.0\tм\tmeter\r\n"
    L"10002\t0.0254\tin\tinch\r\n"
    L"20\t\t0.0\tS\tarea\r\n"
    L"20001\t1.0\tm2\tsquare meter\r\n"
    L"30001 \t1.0 K\tkoefficient";

}  // namespace verbosk
